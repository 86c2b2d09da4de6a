// The Build click of the main window on a 16 MiB query, against displaying the same
// generated text alone: what the window adds to the generator's own time. Also how
// long the window takes to answer again after the user pastes, builds or copies a large
// text or one long line: the action, its first repaint, and a key press handled.
#include <benchmark/benchmark.h>
#include <corvane/generator.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "forms/controls.h"
#include "main_window.h"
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

// A query whose WHERE clause compares with one quoted word of `length` letters: a
// single line with nothing to break it at.
QString LongLineQuery(int length) {
    return QStringLiteral("SELECT t.Name FROM t WHERE t.Name=\"%1\"")
        .arg(QString(length, QLatin1Char('x')));
}

// Pastes one long line into the emptied SQL box, until the window answers.
void PasteLongLine(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    const QString line = LongLineQuery(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        window.sqlBox->clear();
        window.sqlBox->setFocus();
        window.sqlBox->insertPlainText(line);
        Window::Settle();
        AnswerInput(window.main);
    }
    state.counters["text_bytes"] = static_cast<double>(line.size());
}

// Builds from one long line, until the window answers.
void BuildLongLine(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    const QString line = LongLineQuery(static_cast<int>(state.range(0)));
    window.sqlBox->setPlainText(line);
    Window::Settle();
    for (auto _ : state) {
        QTest::mouseClick(window.build, Qt::LeftButton);
        Window::Settle();
        AnswerInput(window.main);
    }
    state.counters["text_bytes"] = static_cast<double>(line.size());
}

// Pastes the 16 MiB query into the emptied SQL box, until the window answers.
void PasteAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    for (auto _ : state) {
        window.sqlBox->clear();
        window.sqlBox->setFocus();
        window.sqlBox->insertPlainText(window.sql);
        Window::Settle();
        AnswerInput(window.main);
    }
    state.counters["text_bytes"] = static_cast<double>(window.sql.size());
}

// Builds the 16 MiB query, until the window answers.
void BuildAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.Finish();
    window.sqlBox->setPlainText(window.sql);
    Window::Settle();
    for (auto _ : state) {
        QTest::mouseClick(window.build, Qt::LeftButton);
        Window::Settle();
        AnswerInput(window.main);
    }
    state.counters["text_bytes"] = static_cast<double>(window.output.size());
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

// Copies the generated text of the 16 MiB query, until the window answers.
void CopyAndAnswer(benchmark::State& state) {
    Window& window = TheWindow();
    window.main->SetGeneratedText(window.output);
    window.Finish();
    QWidget* copy = window.main->findChild<QWidget*>(QStringLiteral("cmd(1)"));
    for (auto _ : state) {
        QTest::mouseClick(copy, Qt::LeftButton);
        Window::Settle();
        AnswerInput(window.main);
    }
    state.counters["text_bytes"] = static_cast<double>(window.output.size());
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

// The responsiveness rows: each run is one user action, a few runs are enough.
void Responsiveness(benchmark::internal::Benchmark* bench) {
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
    bench->ReportAggregatesOnly(true);
}

BENCHMARK(PasteQuery)->Apply(Setup);
BENCHMARK(BuildClick)->Apply(Setup);
BENCHMARK(DisplayOnly)->Apply(Setup);
BENCHMARK(PasteLongLine)->Arg(200000)->Arg(1000000)->Apply(Responsiveness);
BENCHMARK(BuildLongLine)->Arg(200000)->Arg(1000000)->Apply(Responsiveness);
BENCHMARK(PasteAndAnswer)->Apply(Responsiveness);
BENCHMARK(BuildAndAnswer)->Apply(Responsiveness);
BENCHMARK(BuildUntilShownInFull)->Apply(Responsiveness);
BENCHMARK(CopyAndAnswer)->Apply(Responsiveness);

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
