#include "forms/lifecycle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace corvane::forms {

namespace {

constexpr char kUnloadedProperty[] = "corvaneUnloaded";
constexpr char kCentredProperty[] = "corvaneCentred";

// Gives the focus back to what had it when its window was shown, once the window is
// hidden while it is the active one (by its own buttons, Esc or its close box).
class FocusReturn : public QObject {
  public:
    explicit FocusReturn(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(kFocusReturnName));
        window->installEventFilter(this);
    }
    void OpenedFrom(QWidget* opener) { opener_ = opener; }

    static constexpr char kFocusReturnName[] = "corvaneFocusReturn";

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            const QWidget* active = QApplication::activeWindow();
            if (!active || active == window_) ReturnFocusTo(opener_);
        }
        return false;
    }

  private:
    QWidget* window_;
    QPointer<QWidget> opener_;
};

// Notes what `window` is opened from: the control with the focus, else the active window.
void RememberOpener(QWidget* window) {
    QWidget* opener = QApplication::focusWidget();
    if (!opener) opener = QApplication::activeWindow();
    if (!opener || opener->window() == window) return;
    auto* focusReturn = window->findChild<FocusReturn*>(
        QString::fromLatin1(FocusReturn::kFocusReturnName), Qt::FindDirectChildrenOnly);
    if (!focusReturn) focusReturn = new FocusReturn(window);
    focusReturn->OpenedFrom(opener);
}

QString& FolderOverride() {
    static QString folder;
    return folder;
}

}  // namespace

void CentreOnFirstShowing(QWidget* window) {
    if (window->property(kCentredProperty).toBool()) return;
    window->setProperty(kCentredProperty, true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.setSize(window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void ShowModeless(QWidget* window) {
    RememberOpener(window);
    CentreOnFirstShowing(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void ReturnFocusTo(QWidget* control) {
    if (!control || !control->isVisible() || !IsLoaded(control->window())) return;
    QWidget* window = control->window();
    // The window gives the focus back to the control that last had it there: `control`,
    // unless the closing window's own rules moved it on (Apply's build to the output).
    if (!window->focusWidget()) control->setFocus(Qt::ActiveWindowFocusReason);
    window->activateWindow();
}

void Unload(QWidget* window) {
    if (!IsLoaded(window)) return;
    window->setProperty(kUnloadedProperty, true);
    window->hide();
    window->deleteLater();
}

bool IsLoaded(const QWidget* window) {
    return window && !window->property(kUnloadedProperty).toBool();
}

QString ExecutableFolder() {
    if (!FolderOverride().isEmpty()) return FolderOverride();
    return QCoreApplication::applicationDirPath();
}

void OverrideExecutableFolder(const QString& folder) { FolderOverride() = folder; }

}  // namespace corvane::forms
