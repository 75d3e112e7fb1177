/*
 * Implements the Platform interface for window tests, so that every dialog, message and outside
 * action becomes data a test can set up and inspect. A test fills the answer queues and flags
 * before it drives the window. Each override appends what it was asked to a record vector or
 * counter, then takes the front of its queue, so answers are used in the order the prompts come.
 * Queues and records are public and the class never resets them, so they build up across a whole
 * test unless the test clears them. exitNow throws ProgramEnded instead of ending the process, so
 * a test can catch the exit and read exitStatus.
 */
#pragma once

#include "platform/Platform.h"

#include <QPrinter>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

// Stands in for the desktop in window tests: records every message and
// dialog, and answers prompts and dialogs from queues (an empty queue answers
// like Cancel).
class ScriptedPlatform final : public Platform {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        QString title;
    };
    struct Prompt {
        QString prompt;
        QString title;
    };
    // Thrown by exitNow so that the code after an exit request is unwound rather than run; status
    // is the same value that exitStatus keeps.
    struct ProgramEnded : std::runtime_error {
        explicit ProgramEnded(int s) : std::runtime_error("program ended"), status(s) {}
        int status;
    };

    std::deque<QString> inputAnswers;
    // Each entry is one dialog's answer, a path or std::nullopt for a cancelled dialog; open and
    // save dialogs both take from this one queue in call order.
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<int>> listAnswers; // the chosen row; empty: Escape
    // Returned by printDialog only while printToPdf is unset.
    bool printAnswer = false;
    std::deque<bool> yesNoAnswers; // empty: "Nie"
    // Questions with "Áno", "Nie" and "Zrušiť"; an empty queue answers "Nie",
    // so that a command goes on as it did before it asked.
    std::deque<Answer> yesNoCancelAnswers;
    bool urlsOpen = true;          // what openUrl answers
    bool programsStart = true;     // what startProgram answers
    // When set, the print dialog answers OK with the printer writing a PDF file here.
    std::optional<QString> printToPdf;
    // Counts every printDialog call, whether it answers OK or not.
    int printDialogs = 0;

    std::vector<Message> messages;
    std::vector<Prompt> prompts;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<ListChoiceRequest> lists;
    std::vector<Message> questions;
    std::vector<bool> questionDefaults; // the default of each yes/no question: true for "Áno"
    std::vector<Message> yesNoCancelQuestions;
    std::vector<Answer> yesNoCancelDefaults;
    std::vector<QUrl> openedUrls;
    std::vector<QStringList> startedPrograms; // the program, then its arguments
    int beeps = 0;
    // busy holds the last value given to setBusy, and busyChanges counts every call, so a test can
    // tell a busy/idle pair from no call at all.
    bool busy = false;
    int busyChanges = 0;
    // Set by exitNow before it throws; it stays empty while the program has not asked to end.
    std::optional<int> exitStatus;
    // Font dialog requests: the size range asked for.
    std::vector<std::pair<int, int>> fontRanges;

    // Records the prompt and title but not the default text; an empty queue returns an empty
    // QString, which is also what Cancel gives.
    QString inputBox(const QString &prompt, const QString &title, const QString & = {}) override {
        prompts.push_back({prompt, title});
        if (inputAnswers.empty()) return {};
        QString a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    void messageBox(const QString &text, MessageIcon icon, const QString &title) override {
        messages.push_back({text, icon, title});
    }
    bool askYesNo(const QString &text, MessageIcon icon, const QString &title, bool defaultYes) override {
        questions.push_back({text, icon, title});
        questionDefaults.push_back(defaultYes);
        if (yesNoAnswers.empty()) return false;
        const bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    Answer askYesNoCancel(const QString &text, MessageIcon icon, const QString &title, Answer defaultAnswer) override {
        yesNoCancelQuestions.push_back({text, icon, title});
        yesNoCancelDefaults.push_back(defaultAnswer);
        if (yesNoCancelAnswers.empty()) return Answer::No;
        const Answer a = yesNoCancelAnswers.front();
        yesNoCancelAnswers.pop_front();
        return a;
    }
    bool openUrl(const QUrl &url) override {
        openedUrls.push_back(url);
        return urlsOpen;
    }
    bool startProgram(const QString &program, const QStringList &arguments) override {
        startedPrograms.push_back(QStringList{program} + arguments);
        return programsStart;
    }
    std::optional<QString> openFileDialog(const FileDialogRequest &r) override { return nextFile(r); }
    std::optional<QString> saveFileDialog(const FileDialogRequest &r) override { return nextFile(r); }
    std::optional<QFont> fontDialog(const QFont &, int minSize, int maxSize) override {
        fontRanges.emplace_back(minSize, maxSize);
        if (fontAnswers.empty()) return std::nullopt;
        auto a = fontAnswers.front();
        fontAnswers.pop_front();
        return a;
    }
    // Unlike the other dialogs, colour requests are not recorded; only the answer queue is read.
    std::optional<QColor> colorDialog(const QColor &) override {
        if (colorAnswers.empty()) return std::nullopt;
        auto a = colorAnswers.front();
        colorAnswers.pop_front();
        return a;
    }
    std::optional<int> chooseFromList(const ListChoiceRequest &request) override {
        lists.push_back(request);
        if (listAnswers.empty()) return std::nullopt;
        const auto a = listAnswers.front();
        listAnswers.pop_front();
        return a;
    }
    // With printToPdf set, the printer is switched to PDF output at that path and the dialog
    // reports OK whatever printAnswer says; for example, printToPdf = "/tmp/a.pdf" makes the
    // program's print job write that file.
    bool printDialog(QPrinter &printer) override {
        ++printDialogs;
        if (!printToPdf) return printAnswer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printToPdf);
        return true;
    }
    void beep() override { ++beeps; }
    void setBusy(bool b) override {
        busy = b;
        ++busyChanges;
    }
    // [[noreturn]] holds because the function always throws; the status is stored first so that it
    // survives the unwind.
    [[noreturn]] void exitNow(int status) override {
        exitStatus = status;
        throw ProgramEnded(status);
    }

    // Only the texts, in call order, for comparing with a list of expected messages.
    QStringList messageTexts() const {
        QStringList out;
        for (const auto &m : messages) out << m.text;
        return out;
    }

private:
    // Shared by both file dialogs: it records the request, then reads the front entry before
    // pop_front, because popping destroys it.
    std::optional<QString> nextFile(const FileDialogRequest &r) {
        fileRequests.push_back(r);
        if (fileAnswers.empty()) return std::nullopt;
        const bool chosen = fileAnswers.front().has_value();
        const QString path = chosen ? *fileAnswers.front() : QString();
        fileAnswers.pop_front();
        if (!chosen) return std::nullopt;
        return path;
    }
};
