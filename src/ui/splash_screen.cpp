#include "splash_screen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "corvane/version.h"
#include "forms/units.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

using forms::TwipsRect;

struct SplashText {
    const char* name;
    const char* text;
    QRect place;
    double points;
};

QLabel* MakeText(QWidget* parent, const SplashText& entry) {
    auto* label = new QLabel(QString::fromUtf8(entry.text), parent);
    label->setObjectName(QString::fromLatin1(entry.name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(forms::TimesFont(entry.points, true));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->move(entry.place.topLeft());
    label->adjustSize();
    return label;
}

}  // namespace

SplashScreen::SplashScreen(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Corvane "));
    setWindowIcon(pictures::TargetIcon());
    setFixedSize(forms::Px(6930), forms::Px(4290));

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    // The texture fills the whole client area, to the right edge.
    image1->setGeometry(rect());
    image1->setPixmap(pictures::MottledTexture());
    image1->setScaledContents(true);

    auto* shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(TwipsRect(1478, 1320, 3975, 375));
    shape1->setStyleSheet(
        QStringLiteral("border: 1px solid rgb(192, 192, 192); background: "
                       "transparent;"));
    CreateLabels();

    cmdOK_ = new forms::GraphicalButton(this, QStringLiteral("cmdOK"), 0);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(TwipsRect(5895, 3360, 575, 615));
    cmdOK_->setIcon(QIcon(pictures::SmallDoorArrow()));
    cmdOK_->setIconSize(QSize(16, 16));
    cmdOK_->setToolTip(QStringLiteral("Close "));
    cmdOK_->hide();
    connect(cmdOK_, &QPushButton::clicked, this, &SplashScreen::CloseAbout);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(kStartDelayMs);
    connect(&timer1_, &QTimer::timeout, this, &SplashScreen::Tick);
    timer1_.start();
}

void SplashScreen::CreateLabels() {
    const SplashText texts[] = {
        {"lblTitle", "Corvane", TwipsRect(435, 360, 6060, 1035), 48},
        {"lblVersion", kVersionLabel, TwipsRect(5160, 105, 1545, 330), 14.25},
        {"lblSlogan", "Your code generating solution.", TwipsRect(1598, 1320, 3765, 315), 14.25},
        {"lblCorner", "VB5", TwipsRect(210, 3555, 540, 330), 14.25},
        {"lblPublisher", "Corvane Software Works", TwipsRect(1200, 1900, 4500, 300), 12},
        {"lblStreet", "12 Harbour Lane", TwipsRect(1200, 2200, 4500, 250), 10},
        {"lblTown", "Lowfield LF1 2AB", TwipsRect(1200, 2450, 4500, 250), 10},
        {"lblPhone", "Tel. 0123 456 789", TwipsRect(1200, 2750, 4500, 400), 16},
        {"lblWeb", "www.corvane.example", TwipsRect(1200, 3200, 4500, 250), 10},
        {"lblLegal", "Copyright \u00a9 Corvane Software Works. All rights reserved.",
         TwipsRect(900, 3950, 5600, 250), 8},
    };
    for (const SplashText& entry : texts) MakeText(this, entry);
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
