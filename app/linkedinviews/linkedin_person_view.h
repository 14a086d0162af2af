// The person sheet of a connection: what it shows of the row, its action buttons and what each
// does, and the LinkedIn-only placer it can open inside itself. Actions that lead elsewhere
// close the sheet first; call, message and opening the profile leave it open.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedinviews/linkedin_placer_view.h"
#include "signals/linkedin-page/linkedin_row_actions.h"

namespace plimsy {

class LinkedInPersonView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn sheets")
    Q_PROPERTY(QString rowID READ rowID CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString companyTitle READ companyTitle CONSTANT)
    Q_PROPERTY(QString known READ known CONSTANT)
    Q_PROPERTY(QStringList pills READ pills CONSTANT)
    // The pills as a screen reader says them, in the same order.
    Q_PROPERTY(QStringList pillsSpoken READ pillsSpoken CONSTANT)
    Q_PROPERTY(QString about READ about CONSTANT)
    Q_PROPERTY(QString tags READ tags CONSTANT)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    Q_PROPERTY(plimsy::LinkedInPlacerView* placer READ placer NOTIFY changed)

public:
    LinkedInPersonView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent = nullptr);

    const LinkedInListRow& row() const { return row_; }
    QString rowID() const { return QString::fromStdString(row_.id()); }
    QString name() const;
    QString companyTitle() const;
    QString known() const;
    QStringList pills() const;
    QStringList pillsSpoken() const;
    QString about() const;
    QString tags() const;
    QVariantList actions() const;
    LinkedInPlacerView* placer() const { return placer_; }
    bool placing() const { return placer_ != nullptr; }

    std::vector<LinkedInActionItem> items() const;
    bool canPerform(LinkedInActionItem item) const;
    // The button of an action, by its raw word.
    Q_INVOKABLE void act(const QString& item);
    Q_INVOKABLE void showLegend();
    Q_INVOKABLE void close() { Q_EMIT dismiss(); }

Q_SIGNALS:
    void changed();
    void dismiss();

private:
    void setPlacing(bool on);
    std::optional<std::string> handoffURL(LinkedInActionItem item) const;

    QPointer<LinkedInMacModel> model_;
    LinkedInListRow row_;
    LinkedInPlacerView* placer_ = nullptr;
};

}  // namespace plimsy
