/*
 * Puts the sync menu behind a system tray icon and passes its clicks on to the owner as signals.
 * The menu is rebuilt from the model's items at construction, on each model change and whenever it
 * is about to open. A rebuild replaces the actions, so pointers to them must not be kept across
 * one.
 */
#include "app/tray/tray_item.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "app/tray/sync_menu_model.h"

namespace plimsy {

namespace {

// A plain round mark for desktops whose icon theme has no phone symbol.
QIcon fallbackIcon() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0x4F, 0x7A));
    painter.drawEllipse(QRectF(6, 6, 52, 52));
    return QIcon(pixmap);
}

}  // namespace

MacTrayItem::MacTrayItem(MacSyncMenuModel* model, QObject* parent)
    : QObject(parent), model_(model), menu_(std::make_unique<QMenu>()), icon_(new QSystemTrayIcon(this)) {
    icon_->setIcon(QIcon::fromTheme(QStringLiteral("phone-symbolic"), fallbackIcon()));
    icon_->setToolTip(QStringLiteral("Plimsy for Mac"));
    icon_->setContextMenu(menu_.get());
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
        // The signal goes out before the rebuild, so a directly connected owner can update the
        // model first and the menu opens with the result.
        Q_EMIT menuShown();
        rebuild();
    });
    connect(model_, &MacSyncMenuModel::changed, this, &MacTrayItem::rebuild);
    rebuild();
}

MacTrayItem::~MacTrayItem() {
    // menu_ is destroyed as a member, before QObject deletes icon_ as a child. Detaching the menu
    // here keeps the icon from pointing at a deleted one in between.
    icon_->setContextMenu(nullptr);
}

bool MacTrayItem::show() {
    // On false the icon stays hidden, and the caller has to offer another way in.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    icon_->show();
    return true;
}

bool MacTrayItem::visible() const {
    return icon_->isVisible();
}

void MacTrayItem::rebuild() {
    // Actions live in the menu; clearing deletes the ones the menu made.
    menu_->clear();
    for (const auto& item : model_->items()) {
        if (item.kind == MacSyncMenuItem::Kind::divider) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(QString::fromStdString(item.title));
        action->setEnabled(item.enabled());
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
        switch (item.action) {
            case MacSyncMenuAction::openFullDiskAccessSettings:
                connect(action, &QAction::triggered, this, &MacTrayItem::openFullDiskAccessRequested);
                break;
            case MacSyncMenuAction::openWindow:
                connect(action, &QAction::triggered, this, &MacTrayItem::openWindowRequested);
                break;
            case MacSyncMenuAction::quit:
                connect(action, &QAction::triggered, this, &MacTrayItem::quitRequested);
                break;
            case MacSyncMenuAction::none:
                break;
        }
    }
}

}  // namespace plimsy
