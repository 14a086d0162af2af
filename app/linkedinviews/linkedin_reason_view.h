// The reconnect-reason sheet (the ticked rows or one row) and the popover of one row's reason
// cell, with the picker they share: the reasons in use, the one selected, the one being typed,
// and what adding, choosing and clearing do. Typed text wins over a selected reason. When the
// Reconnect page model can make a picker target for the rows, both hand the rows to its picker
// sheet instead (topics and reason together), and its end closes them.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>
#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

class MacReconnectModel;
class ReconnectPickerView;

class LinkedInReasonView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn sheets")
    Q_MOC_INCLUDE("app/reconnectviews/reconnect_picker_view.h")
    Q_PROPERTY(bool popover READ popover CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString lead READ lead NOTIFY changed)
    Q_PROPERTY(QVariantList reasons READ reasons NOTIFY changed)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(QString addText READ addText NOTIFY changed)
    Q_PROPERTY(bool showsClear READ showsClear CONSTANT)
    // The Reconnect page's picker for the same rows, or null: then this view's own content shows.
    Q_PROPERTY(plimsy::ReconnectPickerView* picker READ picker CONSTANT)

public:
    // The sheet, over the model's reason target.
    LinkedInReasonView(LinkedInMacModel* model, MacReconnectModel* reconnect, QObject* parent = nullptr);
    // The popover of one row.
    LinkedInReasonView(LinkedInMacModel* model, LinkedInListRow row, MacReconnectModel* reconnect,
                       QObject* parent = nullptr);

    bool popover() const { return row_.has_value(); }
    QString title() const;
    QString lead() const;
    QVariantList reasons() const;
    QString typed() const { return QString::fromStdString(typed_); }
    void setTyped(const QString& typed);
    const std::optional<std::string>& picked() const { return picked_; }
    // The reason the add button and Return take, cleaned; none when there is none.
    std::optional<std::string> chosen() const;
    bool canAdd() const;
    QString addText() const;
    bool showsClear() const { return row_ && row_->row().reconnectReason.has_value(); }
    ReconnectPickerView* picker() const;

    // A click on a listed reason with its click count: one selects it, two choose it.
    Q_INVOKABLE void click(const QString& reason, int count);
    Q_INVOKABLE void select(const QString& reason);
    Q_INVOKABLE void choose(const QString& reason);
    // Return in the new-reason field.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void add();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void cancel() { Q_EMIT dismiss(); }

Q_SIGNALS:
    void changed();
    void dismiss();

private:
    std::vector<std::string> urls() const;
    void done(const std::string& reason);
    void handOver(MacReconnectModel* reconnect);

    QPointer<LinkedInMacModel> model_;
    std::optional<LinkedInListRow> row_;
    std::optional<std::string> picked_;
    std::string typed_;
    ReconnectPickerView* picker_ = nullptr;
};

}  // namespace plimsy
