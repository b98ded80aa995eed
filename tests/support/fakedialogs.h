/*
 * Stands in for Dialogs: each question, message, input box and file dialog is appended to shown in
 * call order. Answers are popped from the front of the matching queue. When a queue is empty the
 * call records a test failure and returns false or an empty value, so an unscripted dialog fails
 * the test instead of blocking.
 */
#pragma once

#include "dialogs.h"
#include "qtprinting.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// Answers questions from a script and records every box the program showed, in order.
class FakeDialogs final : public Dialogs {
public:
    // title defaults to "ZEB" and icon to none, so boxes built from kind and text alone compare
    // equal to most recorded ones.
    struct Box {
        enum class Kind { Question, Message, Input, FileToOpen, FileToSave } kind;
        QString text;
        Icon icon = Icon::None;
        QString title = QStringLiteral("ZEB");
    };

    std::deque<bool> yesNoAnswers;
    std::deque<QString> textAnswers;
    std::deque<ChosenFile> fileAnswers;
    std::vector<Box> shown;

    bool askYesNo(QWidget*, const QString& question) override {
        shown.push_back({Box::Kind::Question, question});
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question.toStdString();
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    // Messages need no answer, so they are only recorded.
    void tell(QWidget*, const QString& message, Icon icon) override {
        shown.push_back({Box::Kind::Message, message, icon});
    }

    QString askText(QWidget*, const QString& prompt, const QString& title, const QString&) override {
        shown.push_back({Box::Kind::Input, prompt, Icon::None, title});
        if (textAnswers.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
            return {};
        }
        QString answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    ChosenFile askFileToOpen(QWidget*, const QString& title, const QString&, const QStringList&) override {
        return chooseFile(Box::Kind::FileToOpen, title);
    }

    ChosenFile askFileToSave(QWidget*, const QString& title, const QString&, const QStringList&) override {
        return chooseFile(Box::Kind::FileToSave, title);
    }

private:
    // The title is recorded as the box text. Open and save dialogs draw from the one fileAnswers
    // queue, in call order.
    ChosenFile chooseFile(Box::Kind kind, const QString& title) {
        shown.push_back({kind, title});
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
            return {};
        }
        ChosenFile answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};
