/*
 * Implements Dialogs with Qt's message box, input dialog and file dialogs, each shown modally
 * before the call returns. Message boxes always carry the title "ZEB", while the input box and the
 * file dialogs carry the title given. The two file questions share one helper that takes the
 * QFileDialog static function to call. Every cancelled question gives an empty or false answer.
 */
#include "qtdialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

const QString kTitle = QStringLiteral("ZEB");

QMessageBox::Icon messageBoxIcon(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Warning:
            return QMessageBox::Warning;
        case Dialogs::Icon::Stop:
            return QMessageBox::Critical;
        case Dialogs::Icon::None:
            break;
    }
    // None and any value outside the enum both give no icon.
    return QMessageBox::NoIcon;
}

// Either of QFileDialog's static functions, with the first filter chosen to begin with.
using FileDialog = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                               QFileDialog::Options);

Dialogs::ChosenFile chooseFile(FileDialog dialog, QWidget* parent, const QString& title,
                               const QString& folder, const QStringList& filters) {
    Dialogs::ChosenFile chosen;
    // With no filters, value(0) gives an empty string, so no filter starts out chosen.
    chosen.filter = filters.value(0);
    // Qt expects the filters joined with ";;". The dialog writes the filter in force back into
    // chosen.filter, and a cancelled dialog gives an empty path. The options are left empty, so
    // Qt's defaults apply.
    chosen.path = dialog(parent, title, folder, filters.join(QStringLiteral(";;")), &chosen.filter, {});
    return chosen;
}

}  // namespace

bool QtDialogs::askYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No, parent);
    // Any result other than Yes counts as No, including a box closed without pressing a button.
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::tell(QWidget* parent, const QString& message, Icon icon) {
    QMessageBox box(messageBoxIcon(icon), kTitle, message, QMessageBox::Ok, parent);
    box.exec();
}

QString QtDialogs::askText(QWidget* parent, const QString& prompt, const QString& title,
                           const QString& defaultText) {
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    // An accepted box with an empty text also gives an empty string, so callers cannot tell it
    // from a cancelled one.
    return accepted ? answer : QString();
}

// The static functions of QFileDialog use the desktop's own dialog (through its portal or its theme)
// where there is one.
Dialogs::ChosenFile QtDialogs::askFileToOpen(QWidget* parent, const QString& title, const QString& folder,
                                             const QStringList& filters) {
    return chooseFile(&QFileDialog::getOpenFileName, parent, title, folder, filters);
}

Dialogs::ChosenFile QtDialogs::askFileToSave(QWidget* parent, const QString& title, const QString& folder,
                                             const QStringList& filters) {
    return chooseFile(&QFileDialog::getSaveFileName, parent, title, folder, filters);
}
