// frmSplash: the start-up screen at program start, and later the About box.
#pragma once

#include <QTimer>
#include <QWidget>

#include "forms/controls.h"

namespace corvane::ui {

class Program;

class SplashScreen : public QWidget {
    Q_OBJECT
  public:
    // The start-up screen waits this long before it opens the main window.
    static constexpr int kStartDelayMs = 725;

    explicit SplashScreen(Program& program);

    void StopTimer();
    void ShowCloseButton();
    const QTimer& timer() const { return timer1_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateLabels();
    void Tick();
    void CloseAbout();

    Program& program_;
    QTimer timer1_;
    forms::GraphicalButton* cmdOK_ = nullptr;
};

}  // namespace corvane::ui
