#include "splash_screen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "control_rows.h"
#include "corvane/version.h"
#include "forms/units.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

const model::ControlRow& Row(const QString& name) {
    return model::Control("frmSplash", name.toStdString());
}

// The labels' texts and places are the table's; their sizes in points are the window's
// look.
struct SplashText {
    const char* name;
    double points;
};

QLabel* MakeText(QWidget* parent, const SplashText& entry, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(entry.name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(forms::TimesFont(entry.points, true));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->move(at);
    label->adjustSize();
    return label;
}

}  // namespace

SplashScreen::SplashScreen(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmSplash"));
    const model::ControlRow& window = Row(objectName());
    setWindowTitle(FromTable(window.caption));
    setWindowIcon(pictures::TargetIcon());
    setFixedSize(forms::Px(window.place.width), forms::Px(window.place.height));

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    // The texture fills the whole client area, to the right edge.
    image1->setGeometry(rect());
    image1->setPixmap(pictures::MottledTexture());
    image1->setScaledContents(true);

    auto* shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(Place(Row(shape1->objectName())));
    shape1->setStyleSheet(
        QStringLiteral("border: 1px solid rgb(192, 192, 192); background: "
                       "transparent;"));
    CreateLabels();

    cmdOK_ = new forms::GraphicalButton(this, QStringLiteral("cmdOK"), 0);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(Place(Row(cmdOK_->objectName())));
    cmdOK_->setIcon(QIcon(pictures::SmallDoorArrow()));
    cmdOK_->setIconSize(QSize(16, 16));
    cmdOK_->setToolTip(FromTable(Row(cmdOK_->objectName()).tooltip));
    cmdOK_->hide();
    connect(cmdOK_, &QPushButton::clicked, this, &SplashScreen::CloseAbout);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(kStartDelayMs);
    connect(&timer1_, &QTimer::timeout, this, &SplashScreen::Tick);
    timer1_.start();
}

void SplashScreen::CreateLabels() {
    const SplashText texts[] = {
        {"lblTitle", 48},     {"lblVersion", 14.25}, {"lblSlogan", 14.25}, {"lblCorner", 14.25},
        {"lblPublisher", 12}, {"lblStreet", 10},     {"lblTown", 10},      {"lblPhone", 16},
        {"lblWeb", 10},       {"lblLegal", 8},
    };
    for (const SplashText& entry : texts) {
        const model::ControlRow& row = Row(QString::fromLatin1(entry.name));
        const QString text = FromTable(model::ShownCaption("frmSplash", row, kVersionLabel));
        MakeText(this, entry, text, Place(row).topLeft());
    }
}

void SplashScreen::StopTimer() { timer1_.stop(); }

void SplashScreen::ShowCloseButton() {
    cmdOK_->show();
    // The close button is the About box's only control: Enter or Space presses it.
    cmdOK_->setFocus(Qt::OtherFocusReason);
}

void SplashScreen::Tick() {
    // The tick happens once: the window and its timer go right after it.
    timer1_.stop();
    program_.ShowMainWindow();
    program_.UnloadForm(this);
}

void SplashScreen::CloseAbout() {
    timer1_.start();
    program_.UnloadForm(this);
    // The window goes with the unload, and its timer with it.
    timer1_.stop();
}

void SplashScreen::keyPressEvent(QKeyEvent* event) {
    // Esc closes the About box; the start-up screen waits for its timer.
    if (event->key() == Qt::Key_Escape && cmdOK_->isVisible()) {
        event->accept();
        CloseAbout();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SplashScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    program_.UnloadForm(this);
}

}  // namespace corvane::ui
