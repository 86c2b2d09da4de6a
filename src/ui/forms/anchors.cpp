#include "forms/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace corvane::forms {

namespace {

// Lives on the container: replaces its anchored children on every resize.
class AnchorLayout : public QObject {
  public:
    explicit AnchorLayout(QWidget* container)
        : QObject(container), container_(container), designSize_(container->size()) {
        container->setMinimumSize(designSize_);
        container->installEventFilter(this);
    }

    void Add(QWidget* control, Anchors anchors) {
        entries_.push_back({control, control->geometry(), anchors});
        Place(entries_.back());
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            for (const Entry& entry : entries_) Place(entry);
        }
        return false;
    }

  private:
    struct Entry {
        QPointer<QWidget> control;
        QRect designPlace;
        Anchors anchors;
    };

    void Place(const Entry& entry) const {
        if (!entry.control) return;
        const int grownWidth = container_->width() - designSize_.width();
        const int grownHeight = container_->height() - designSize_.height();
        QRect place = entry.designPlace;
        if (entry.anchors & Anchor::kStretchWidth) place.setWidth(place.width() + grownWidth);
        if (entry.anchors & Anchor::kStretchHeight) place.setHeight(place.height() + grownHeight);
        if (entry.anchors & Anchor::kFollowRight) place.translate(grownWidth, 0);
        if (entry.anchors & Anchor::kFollowBottom) place.translate(0, grownHeight);
        entry.control->setGeometry(place);
    }

    QWidget* container_;
    QSize designSize_;
    std::vector<Entry> entries_;
};

}  // namespace

void AnchorToParent(QWidget* control, Anchors anchors) {
    QWidget* container = control->parentWidget();
    AnchorLayout* layout = nullptr;
    for (QObject* child : container->children()) {
        if ((layout = dynamic_cast<AnchorLayout*>(child))) break;
    }
    if (!layout) layout = new AnchorLayout(container);
    layout->Add(control, anchors);
}

}  // namespace corvane::forms
