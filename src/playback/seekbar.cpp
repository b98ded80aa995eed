/*
 * Draws the slider as usual, then short strokes at chosen values; setMarks repaints only when it
 * is given a different list.
 */
#include "seekbar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

SeekBar::SeekBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SeekBar::setMarks(const QList<int>& marks) {
    if (marks == m_marks) return;
    m_marks = marks;
    update();
}

// Short strokes above and below the groove, where the handle's centre stands at that value.
void SeekBar::paintEvent(QPaintEvent* event) {
    // The base slider is painted first, so the strokes lie over it.
    QSlider::paintEvent(event);
    if (m_marks.isEmpty() || maximum() <= minimum()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove's width less the handle's width. With the groove at x
    // 10 and 210 wide and a handle 10 wide, span is 200, and value 50 of 0–100 gives x = 10 + 5 +
    // 100 = 115.
    const int span = groove.width() - handle.width();
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (const int mark : m_marks) {
        const int x = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(minimum(), maximum(), mark, span);
        painter.drawLine(x, rect().top(), x, groove.top());
        painter.drawLine(x, groove.bottom(), x, rect().bottom());
    }
}
