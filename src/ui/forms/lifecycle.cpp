#include "forms/lifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace corvane::forms {

namespace {

constexpr char kUnloadedProperty[] = "corvaneUnloaded";
constexpr char kCentredProperty[] = "corvaneCentred";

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
    CentreOnFirstShowing(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void ReturnFocusTo(QWidget* control) {
    if (!control || !control->isVisible() || !IsLoaded(control->window())) return;
    control->window()->activateWindow();
    control->setFocus(Qt::ActiveWindowFocusReason);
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
