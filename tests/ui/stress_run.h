// Drives the real windows with random user actions from one seed and checks the
// program after every action. A run keeps going across program ends: when the program
// ends by one of its own close paths, a fresh program starts.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "forms/dialogs.h"
#include "program.h"
#include "stress_input.h"

class QMenu;

namespace corvane::ui::testing {

// The most recent actions, kept as finished lines so that a crash handler can print
// them without building anything.
class ActionLog {
  public:
    static constexpr std::size_t kLines = 40;
    void Add(std::string line);
    std::string Tail() const;
    void WriteTail(int fd) const;  // for the crash handler

  private:
    std::array<std::string, kLines> lines_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

struct StressCounts {
    int actions = 0;
    int programs = 0;
    int builds = 0;
    int variableDialogs = 0;
    int messages = 0;
};

class StressRun : public QObject {
  public:
    StressRun(std::uint64_t seed, int actions, const QString& corpusFolder);
    ~StressRun() override;

    void Run();
    const std::string& failure() const { return failure_; }
    const StressCounts& counts() const { return counts_; }
    const ActionLog& log() const { return log_; }

  private:
    // What an action may do to the program; checked once it has run.
    struct Context {
        QString sqlBefore;
        bool sqlTyping = false;       // the action's keys went to the SQL box
        bool hasExpectedSql = false;  // the action knows the SQL box's text afterwards
        QString expectedSql;
        bool mayEnd = false;  // a close path of the program
        bool mustEnd = false;
        bool clearPressed = false;
        bool ended = false;
    };

    void StartProgram(bool atMainWindow = false);
    void FinishProgram();
    void EndProgram();
    void OpenAVariableDialog();
    void WatchNewWindows();

    // One action: logs it, runs it and checks the program afterwards.
    void Act(const std::string& description, const std::function<void(Context&)>& action);
    void Check(const Context& context);
    void Fail(const std::string& what);

    void TopLevelAction();
    void WindowAction(QWidget* window);
    void PopupAction(QMenu* popup);
    void DriveModal();
    void VariableDialogAction(VariableDialog* dialog);
    void LeaveVariableDialog(VariableDialog* dialog);

    void ClickSomewhere(QWidget* window);
    void PressKey(QWidget* window);
    void MoveSomewhere(QWidget* window);
    void PasteOrTypeSql(MainWindow* main);
    void UseMenu(MainWindow* main);
    void CloseBox(QWidget* window);
    void WaitForStartUpTimer();

    QWidget* RandomControl(QWidget* window);
    QWidget* FavouredControl(QWidget* window);
    QPoint RandomPointIn(QWidget* control);
    QString CurrentSql() const;
    bool IsMainClose(const QWidget* control) const;
    std::string Describe(const QWidget* control) const;

    std::mt19937_64 random_;
    StressInput input_;
    int budget_;
    std::unique_ptr<Program> program_;
    QPointer<MainWindow> watchedMain_;
    QPointer<OptionsDialog> watchedOptions_;
    Context* context_ = nullptr;
    QTimer modalDriver_;
    bool driving_ = false;
    int modalStepsLeft_ = -1;
    std::size_t messagesSeen_ = 0;
    std::vector<forms::MessageBoxCall> messages_;
    ActionLog log_;
    StressCounts counts_;
    std::string failure_;
};

}  // namespace corvane::ui::testing
