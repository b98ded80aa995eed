#pragma once

#include <QList>
#include <QSlider>

// The seek bar, with a mark on the groove where each chapter begins.
class SeekBar : public QSlider {
    Q_OBJECT
public:
    explicit SeekBar(QWidget* parent);
    // The values at which chapters begin.
    void setMarks(const QList<int>& marks);
    const QList<int>& marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_marks;
};
