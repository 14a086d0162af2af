// The topic picker sheet's state: the picker built once from the page model when the sheet
// opens, never rebuilt while it is open, so ticks and picked reasons survive the page's
// rebuilds. Add and a double-click finish with a plan; Cancel finishes without one.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_list_model.h"

namespace plimsy {

class ReconnectPickerView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Reconnect page")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(plimsy::ReconnectListModel* topics READ topics CONSTANT)
    Q_PROPERTY(plimsy::ReconnectListModel* newTopics READ newTopics CONSTANT)
    Q_PROPERTY(plimsy::ReconnectListModel* reasons READ reasons CONSTANT)
    Q_PROPERTY(bool showsTopics READ showsTopics NOTIFY changed)
    Q_PROPERTY(bool showsReasons READ showsReasons NOTIFY changed)
    Q_PROPERTY(bool business READ business CONSTANT)
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QStringList startTexts READ startTexts CONSTANT)
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)

public:
    ReconnectPickerView(MacReconnectModel* model, MacReconnectModel::PickerTarget target,
                        QObject* parent = nullptr);

    QString title() const;
    ReconnectListModel* topics() const { return topics_; }
    ReconnectListModel* newTopics() const { return newTopics_; }
    ReconnectListModel* reasons() const { return reasons_; }
    bool showsTopics() const { return !picker_.topics().empty() || !picker_.newTopics().empty(); }
    bool showsReasons() const { return !picker_.reasons().empty(); }
    bool business() const { return picker_.kind() == ReconnectPicker::Kind::business; }
    int start() const { return static_cast<int>(picker_.start()); }
    void setStart(int start);
    QStringList startTexts() const;
    QString addTitle() const { return QString::fromStdString(picker_.addTitle()); }
    bool canAdd() const { return picker_.canAdd(); }
    const ReconnectPicker& picker() const { return picker_; }
    const MacReconnectModel::PickerTarget& target() const { return target_; }

    Q_INVOKABLE void toggle(const QString& topic);
    // Submits the new-topic field; the field empties whether or not a topic was added.
    Q_INVOKABLE void newTopic(const QString& typed);
    Q_INVOKABLE void pick(const QString& reason);
    // Finishes with the picker's plan; `typed` is what is left in the new-topic field.
    Q_INVOKABLE void add(const QString& typed);
    // Finishes with the one topic when it yields a plan; otherwise nothing happens.
    Q_INVOKABLE void doubleClick(const QString& topic, const QString& typed);
    Q_INVOKABLE void cancel();
    // A fixed word of the picker by its name; empty for a name not known. wordNamed is the
    // same without a view.
    Q_INVOKABLE QString word(const QString& name) const { return wordNamed(name); }
    static QString wordNamed(const QString& name);

Q_SIGNALS:
    void changed();
    // The sheet is done: the page model's target is cleared.
    void finished();

private:
    void finish(ReconnectPicker::Plan plan, const QString& typed);
    void publish();

    QPointer<MacReconnectModel> model_;
    MacReconnectModel::PickerTarget target_;
    ReconnectPicker picker_;
    ReconnectListModel* topics_;
    ReconnectListModel* newTopics_;
    ReconnectListModel* reasons_;
};

}  // namespace plimsy
