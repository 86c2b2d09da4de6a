// The Build click of the main window on a 16 MiB query, against displaying the same
// generated text alone: what the window adds to the generator's own time. Also how
// long the window takes to answer again after the user pastes, builds or copies a large
// text or one long line: the action, its first repaint, and a key press handled.
#include <benchmark/benchmark.h>
#include <corvane/generator.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "code_to_sql_window.h"
#include "forms/controls.h"
#include "main_window.h"
#include "options_dialog.h"
#include "program.h"
#include "synthetic_sql.h"

namespace corvane::bench {
namespace {

constexpr std::size_t kQueryBytes = 16u << 20;

class SilentPrompts : public BuildPrompts {
  public:
    void ShowError(const std::string&) override {}
    VariableAnswer AskVariable(const std::string&) override { return {"Var", "String"}; }
};

// One program with its main window shown, the query and its generated text, made once.
struct Window {
    Window() : sql(QString::fromStdString(SynthesiseQuery(kQueryBytes, 0))) {
        program.ShowMainWindow();
        main = program.LoadedMainWindow();
        (void)QTest::qWaitForWindowExposed(main);
        sqlBox = main->findChild<QPlainTextEdit*>(QStringLiteral("txtSql"));
        outputBox = main->findChild<QPlainTextEdit*>(QStringLiteral("txtVBA"));
        build = main->findChild<QWidget*>(QStringLiteral("cmd(3)"));
        Generator generator;
        SilentPrompts prompts;
        output = generator.BuildCode(sql.toStdString(), GenerationOptions{}, prompts).text;
    }

    // Lets the window lay out and paint what it was given, as it would before the
    // user sees it.
    static void Settle() { QCoreApplication::processEvents(); }
    // Lets the output box take in the rest of a text it shows in steps, so that one
    // benchmark's text does not arrive during the next one.
    void Finish() const {
        auto* box = static_cast<forms::MultiLineTextBox*>(outputBox);
        while (box->isReceivingText()) QCoreApplication::processEvents();
    }

    ui::Program program;
    ui::MainWindow* main = nullptr;
    QPlainTextEdit* sqlBox = nullptr;
    QPlainTextEdit* outputBox = nullptr;
    QWidget* build = nullptr;
    QString sql;
    std::string output;
};

Window& TheWindow() {
    static auto* window = new Window();
    return *window;
}

// The first repaint of the whole window and one key press (the cursor moved on) in the
// focused box: the window answers the user again.
void AnswerInput(QWidget* window) {
    window->repaint();
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Left);
    QCoreApplication::processEvents();
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The longest time the window does not answer the user after `gesture`: the gesture
// until the window first answers again, then each turn of the event loop until
// `working` says the work the gesture started (text arriving in steps) has ended.
double LongestPause(QWidget* window, const std::function<void()>& gesture,
                    const std::function<bool()>& working) {
    const Clock::time_point started = Clock::now();
    gesture();
    Window::Settle();
    AnswerInput(window);
    double longest = MsSince(started);
    while (working()) {
        const Clock::time_point turn = Clock::now();
        QCoreApplication::processEvents();
        longest = std::max(longest, MsSince(turn));
    }
    return longest;
}

// Runs `gesture` once an iteration after `prepare` (not timed) and reports the longest
// pause each run caused.
void MeasurePauses(benchmark::State& state, QWidget* window, const std::function<void()>& prepare,
                   const std::function<void()>& gesture, const std::function<bool()>& working) {
    for (auto _ : state) {
        prepare();
        state.SetIterationTime(LongestPause(window, gesture, working) / 1000.0);
    }
}

// A query whose WHERE clause compares with one quoted word of `length` letters: a
// single line with nothing to break it at.
QString LongLineQuery(int length) {
    return QStringLiteral("SELECT t.Name FROM t WHERE t.Name=\"%1\"")
        .arg(QString(length, QLatin1Char('x')));
}

// The synthetic query of `mib` MiB, with `placeholders` criteria placeholders.
QString QueryOf(int mib, int placeholders = 0) {
    return QString::fromStdString(SynthesiseQuery(std::size_t(mib) << 20, placeholders));
}

// Code as Corvane writes it, about `mib` MiB of it: what Code to SQL is given. The code
// is nearly twice as long as its query.
QString CodeOf(int mib) {
    const auto codeFor = [](std::size_t sqlBytes) {
        Generator generator;
        SilentPrompts prompts;
        return generator.BuildCode(SynthesiseQuery(sqlBytes, 0), GenerationOptions{}, prompts).text;
    };
    constexpr std::size_t kSample = std::size_t{1} << 20;
    const double growth = static_cast<double>(codeFor(kSample).size()) / kSample;
    const auto sqlBytes =
        static_cast<std::size_t>(static_cast<double>(std::size_t(mib) << 20) / growth);
    return QString::fromStdString(codeFor(sqlBytes));
}

bool OutputArriving(const Window& window) {
    return static_cast<forms::MultiLineTextBox*>(window.outputBox)->isReceivingText();
}

// Ctrl+V of a clipboard holding `text` into the emptied box `box`.
void PasteInto(QPlainTextEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->clear();
    box->setFocus();
    Window::Settle();
}

void PressPaste(QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }

// Pastes one long line into the emptied SQL box, until the window answers.
void PasteLongLine(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    const QString line = LongLineQuery(static_cast<int>(state.range(0)));
    MeasurePauses(
        state, window.main, [&] { PasteInto(window.sqlBox, line); },
        [&] { PressPaste(window.sqlBox); }, [] { return false; });
    state.counters["text_bytes"] = static_cast<double>(line.size());
}

// Builds from one long line, until the window answers.
void BuildLongLine(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    const QString line = LongLineQuery(static_cast<int>(state.range(0)));
    window.sqlBox->setPlainText(line);
    Window::Settle();
    MeasurePauses(
        state, window.main, [&] { window.Finish(); },
        [&] { QTest::mouseClick(window.build, Qt::LeftButton); },
        [&] { return OutputArriving(window); });
    state.counters["text_bytes"] = static_cast<double>(line.size());
}

// Types one letter in the middle of a 1 MB line of the SQL box, until it shows.
void TypeInLongLine(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    const QString line = LongLineQuery(static_cast<int>(state.range(0)));
    window.sqlBox->setPlainText(line);
    window.sqlBox->setFocus();
    QTextCursor middle(window.sqlBox->document());
    middle.setPosition(static_cast<int>(line.size() / 2));
    window.sqlBox->setTextCursor(middle);
    Window::Settle();
    for (auto _ : state) {
        const Clock::time_point started = Clock::now();
        QTest::keyClick(window.sqlBox, Qt::Key_Y);
        window.main->repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(MsSince(started) / 1000.0);
    }
    state.counters["text_bytes"] = static_cast<double>(line.size());
}

// Pastes the query of range(0) MiB into the emptied SQL box with Ctrl+V.
void PasteAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    const QString sql = QueryOf(static_cast<int>(state.range(0)));
    MeasurePauses(
        state, window.main, [&] { PasteInto(window.sqlBox, sql); },
        [&] { PressPaste(window.sqlBox); }, [] { return false; });
    state.counters["text_bytes"] = static_cast<double>(sql.size());
}

// A click into the filled SQL box while the output box has the focus.
void ClickAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    window.sqlBox->setPlainText(QueryOf(static_cast<int>(state.range(0))));
    Window::Settle();
    MeasurePauses(
        state, window.main,
        [&] {
            window.outputBox->setFocus();
            Window::Settle();
        },
        [&] { QTest::mouseClick(window.sqlBox->viewport(), Qt::LeftButton, {}, QPoint(40, 12)); },
        [] { return false; });
    state.counters["text_bytes"] = static_cast<double>(window.sqlBox->document()->characterCount());
}

// Builds the query of range(0) MiB, until its whole output has arrived.
void BuildAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    window.sqlBox->setPlainText(QueryOf(static_cast<int>(state.range(0))));
    Window::Settle();
    MeasurePauses(
        state, window.main, [&] { window.Finish(); },
        [&] { QTest::mouseClick(window.build, Qt::LeftButton); },
        [&] { return OutputArriving(window); });
    state.counters["text_bytes"] = static_cast<double>(window.sqlBox->document()->characterCount());
}

// Builds the 16 MiB query until the output box holds the whole generated text.
void BuildUntilShownInFull(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    window.sqlBox->setPlainText(window.sql);
    Window::Settle();
    for (auto _ : state) {
        QTest::mouseClick(window.build, Qt::LeftButton);
        window.Finish();
    }
    state.counters["text_bytes"] = static_cast<double>(window.output.size());
}

// Copies the generated text of the query of range(0) MiB.
void CopyAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    window.sqlBox->setPlainText(QueryOf(static_cast<int>(state.range(0))));
    QTest::mouseClick(window.build, Qt::LeftButton);
    window.Finish();
    QWidget* copy = window.main->findChild<QWidget*>(QStringLiteral("cmd(1)"));
    MeasurePauses(
        state, window.main, [] {}, [&] { QTest::mouseClick(copy, Qt::LeftButton); },
        [] { return false; });
    state.counters["text_bytes"] = static_cast<double>(window.sqlBox->document()->characterCount());
}

// Answers the dialogs of a build as they show: the first variable dialog with a reserved
// word, so that the "Error" box shows over it, then every dialog with a name of its own. Records
// the longest time from a click or an answer until the next dialog shows.
class Answerer {
  public:
    Answerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownDialog(); });
    }
    void Start() {
        answered_ = 0;
        longest_ = 0;
        since_ = Clock::now();
        pressing_ = false;
        timer_.start(0);
    }
    // The longest pause until now, the time since the last answer included.
    double Stop() {
        timer_.stop();
        return std::max(longest_, MsSince(since_));
    }
    Clock::time_point since() const { return since_; }
    double longest() const { return longest_; }

  private:
    void AnswerShownDialog() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pressing_ || !dialog || !dialog->isVisible()) return;
        dialog->repaint();
        longest_ = std::max(longest_, MsSince(since_));
        QWidget* target = dialog;
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtVar"))) {
            name->clear();
            QTest::keyClicks(name, answered_ == 0 ? QStringLiteral("Select")
                                                  : QStringLiteral("v%1").arg(answered_));
            target = name;
        }
        ++answered_;
        since_ = Clock::now();
        // Pressed from a timer of its own: the dialog the answer opens runs an event loop
        // of its own, in which this timer could not fire again.
        pressing_ = true;
        QTimer::singleShot(0, target, [this, target] {
            pressing_ = false;
            QTest::keyClick(target, Qt::Key_Return);
        });
    }

    QTimer timer_;
    bool pressing_ = false;
    int answered_ = 0;
    double longest_ = 0;
    Clock::time_point since_;
};

// Builds the query of range(0) MiB with three placeholders and Choose Variable Name:
// the longest pause from the click until a dialog shows, from each answer until the
// next dialog shows, and from the last answer until the window answers again.
void QuestionsAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    window.program.ShowOptionsDialog();
    auto* chooseNames = window.program.LoadedOptionsDialog()->findChild<QAbstractButton*>(
        QStringLiteral("chkVarName"));
    if (!chooseNames->isChecked()) chooseNames->click();
    window.main->activateWindow();
    window.sqlBox->setPlainText(QueryOf(static_cast<int>(state.range(0)), 3));
    Window::Settle();
    Answerer answerer;
    for (auto _ : state) {
        window.Finish();
        answerer.Start();
        QTest::mouseClick(window.build, Qt::LeftButton);
        Window::Settle();
        AnswerInput(window.main);
        double longest = answerer.Stop();
        while (OutputArriving(window)) {
            const Clock::time_point turn = Clock::now();
            QCoreApplication::processEvents();
            longest = std::max(longest, MsSince(turn));
        }
        state.SetIterationTime(longest / 1000.0);
    }
    chooseNames->click();
    state.counters["text_bytes"] = static_cast<double>(window.sqlBox->document()->characterCount());
}

// The Code to SQL window, shown once.
struct CodeWindow {
    explicit CodeWindow(Window& window) {
        window.program.ShowCodeToSql();
        form = window.program.LoadedCodeToSql();
        (void)QTest::qWaitForWindowExposed(form);
        code = form->findChild<QPlainTextEdit*>(QStringLiteral("txtCode"));
        sqlOut = form->findChild<QPlainTextEdit*>(QStringLiteral("txtSqlOut"));
        convert = form->findChild<QWidget*>(QStringLiteral("cmd(0)"));
    }
    QWidget* form = nullptr;
    QPlainTextEdit* code = nullptr;
    QPlainTextEdit* sqlOut = nullptr;
    QWidget* convert = nullptr;
};

CodeWindow& TheCodeWindow() {
    static auto* window = new CodeWindow(TheWindow());
    return *window;
}

bool SqlArriving(const CodeWindow& window) {
    return static_cast<ui::CodeToSqlWindow*>(window.form)->isReading();
}

// Pastes the code of the query of range(0) MiB into Code to SQL's emptied code box.
void CodePasteAndAnswer(benchmark::State& state) {
    CodeWindow& window = TheCodeWindow();
    const QString code = CodeOf(static_cast<int>(state.range(0)));
    MeasurePauses(
        state, window.form, [&] { PasteInto(window.code, code); }, [&] { PressPaste(window.code); },
        [] { return false; });
    state.counters["text_bytes"] = static_cast<double>(code.size());
}

// Presses Code to SQL's SQL button on the code of the query of range(0) MiB.
void CodeConvertAndAnswer(benchmark::State& state) {
    CodeWindow& window = TheCodeWindow();
    const QString code = CodeOf(static_cast<int>(state.range(0)));
    window.code->setPlainText(code);
    Window::Settle();
    MeasurePauses(
        state, window.form,
        [&] {
            while (SqlArriving(window)) QCoreApplication::processEvents();
        },
        [&] { QTest::mouseClick(window.convert, Qt::LeftButton); },
        [&] { return SqlArriving(window); });
    state.counters["text_bytes"] = static_cast<double>(code.size());
}

void PasteQuery(benchmark::State& state) {
    Window& window = TheWindow();
    for (auto _ : state) {
        window.sqlBox->clear();
        window.sqlBox->insertPlainText(window.sql);
        Window::Settle();
    }
    state.counters["text_bytes"] = static_cast<double>(window.sql.size());
}

void BuildClick(benchmark::State& state) {
    Window& window = TheWindow();
    window.sqlBox->setPlainText(window.sql);
    Window::Settle();
    for (auto _ : state) {
        QTest::mouseClick(window.build, Qt::LeftButton);
        Window::Settle();
    }
    if (window.main->OutputForClipboard().toStdString() != window.output) {
        state.SkipWithError("the output box does not show the generated text");
    }
    state.counters["text_bytes"] = static_cast<double>(window.output.size());
}

void DisplayOnly(benchmark::State& state) {
    Window& window = TheWindow();
    for (auto _ : state) {
        window.main->SetGeneratedText(window.output);
        Window::Settle();
    }
    state.counters["text_bytes"] = static_cast<double>(window.output.size());
}

// Every benchmark reports the same counter: the CSV output wants one set of columns.
void Setup(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(5);
    bench->ReportAggregatesOnly(true);
}

// The pause rows: each run is one user action, timed by the benchmark itself; a few
// runs are enough, their median is reported.
void Pauses(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5);
    bench->ReportAggregatesOnly(true);
}

// The sizes every gesture is measured at (MiB): the two budgets' largest inputs.
void Sizes(benchmark::internal::Benchmark* bench) { bench->Arg(1)->Arg(16)->Apply(Pauses); }

BENCHMARK(PasteQuery)->Apply(Setup);
BENCHMARK(BuildClick)->Apply(Setup);
BENCHMARK(DisplayOnly)->Apply(Setup);
BENCHMARK(BuildUntilShownInFull)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(PasteAndAnswer)->Apply(Sizes);
BENCHMARK(ClickAndAnswer)->Apply(Sizes);
BENCHMARK(BuildAndAnswer)->Apply(Sizes);
BENCHMARK(CopyAndAnswer)->Apply(Sizes);
BENCHMARK(QuestionsAndAnswer)->Apply(Sizes);
BENCHMARK(CodePasteAndAnswer)->Apply(Sizes);
BENCHMARK(CodeConvertAndAnswer)->Apply(Sizes);
BENCHMARK(PasteLongLine)->Arg(1000000)->Apply(Pauses);
BENCHMARK(BuildLongLine)->Arg(1000000)->Apply(Pauses);
BENCHMARK(TypeInLongLine)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace corvane::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
