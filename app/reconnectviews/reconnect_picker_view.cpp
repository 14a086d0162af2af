/*
 * Wraps a ReconnectPicker for QML: the calls that tick, type or pick pass the change to the
 * picker, then rebuild the three list models from it and signal the change. Add and a double-click
 * both end in one closing step, which applies the plan to the page model, clears the page model's
 * picker and signals that the sheet is done. Cancel clears and signals without applying anything.
 */
#include "app/reconnectviews/reconnect_picker_view.h"
#include "app/core/qt_text.h"

#include "people/model/member_tag.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "signals/linkedin-page/linkedin_reach_words.h"

namespace plimsy {

// The model must not be null here, as it is asked for the picker at once; later uses check it
// because the QPointer empties if the model is destroyed first. The picker is built from target_,
// not from the parameter, which has been moved from by then, so target_ must stay declared before
// picker_.
ReconnectPickerView::ReconnectPickerView(MacReconnectModel* model, MacReconnectModel::PickerTarget target,
                                         QObject* parent)
    : QObject(parent),
      model_(model),
      target_(std::move(target)),
      picker_(model->picker(target_)),
      topics_(new ReconnectListModel({"key", "name", "people", "on", "already"}, this)),
      newTopics_(new ReconnectListModel({"key", "name"}, this)),
      reasons_(new ReconnectListModel({"key", "name", "people", "on"}, this)) {
    publish();
}

QString ReconnectPickerView::title() const {
    return QtText::of(LinkedInMacCopy::reconnectAbout);
}

// A text's position in this list is the number setStart takes.
QStringList ReconnectPickerView::startTexts() const {
    QStringList texts;
    for (OutreachStart start : allOutreachStarts)
        texts << QString::fromStdString(ReconnectEverywhereWords::start(start));
    return texts;
}

void ReconnectPickerView::setStart(int start) {
    // The number indexes allOutreachStarts, while start() returns the enum's own value, so the two
    // agree only while that list follows the enum's values from 0. Setting the current start again
    // signals nothing.
    if (start < 0 || start >= static_cast<int>(allOutreachStarts.size()) || start == this->start()) return;
    picker_.setStart(allOutreachStarts[static_cast<std::size_t>(start)]);
    publish();
}

// Refills whole lists from the picker; changed() comes last, so its listeners find all three up to
// date. A topic the picker marks as already there shows as on even when unpicked, while a newly
// ticked one has on true and already false.
void ReconnectPickerView::publish() {
    QList<QVariantMap> topics;
    for (const ReconnectPicker::Option& option : picker_.topics())
        topics << QVariantMap{{"key", QString::fromStdString(option.id)},
                              {"name", QString::fromStdString(option.name)},
                              {"people", QString::fromStdString(LinkedInMacCopy::people(option.people))},
                              {"on", option.already || picker_.picked().contains(option.id)},
                              {"already", option.already}};
    topics_->replace(std::move(topics));
    QList<QVariantMap> typed;
    for (const std::string& name : picker_.newTopics())
        typed << QVariantMap{{"key", QString::fromStdString(name)}, {"name", QString::fromStdString(name)}};
    newTopics_->replace(std::move(typed));
    QList<QVariantMap> reasons;
    // Reasons are keyed by name, not id, because pick() and reason() deal in names.
    for (const ReconnectPicker::Option& option : picker_.reasons())
        reasons << QVariantMap{{"key", QString::fromStdString(option.name)},
                               {"name", QString::fromStdString(option.name)},
                               {"people", QString::fromStdString(LinkedInMacCopy::people(option.people))},
                               {"on", picker_.reason() == option.name}};
    reasons_->replace(std::move(reasons));
    Q_EMIT changed();
}

void ReconnectPickerView::toggle(const QString& topic) {
    picker_.toggle(topic.toStdString());
    publish();
}

void ReconnectPickerView::newTopic(const QString& typed) {
    picker_.newTopic(typed.toStdString());
    publish();
}

void ReconnectPickerView::pick(const QString& reason) {
    picker_.pick(reason.toStdString());
    publish();
}

void ReconnectPickerView::add(const QString& typed) {
    // Leftover text alone does not get past this check: it joins a plan the picker already allows.
    if (!picker_.canAdd()) return;
    finish(picker_.plan(), typed);
}

void ReconnectPickerView::doubleClick(const QString& topic, const QString& typed) {
    // canAdd() is not asked here; the picker's own answer decides, and without a plan the sheet
    // stays open.
    if (auto plan = picker_.doubleClick(topic.toStdString())) finish(*plan, typed);
}

void ReconnectPickerView::finish(ReconnectPicker::Plan plan, const QString& typed) {
    // Text left in the field is added too, on the business side only.
    if (!typed.isEmpty() && business())
        if (auto name = MemberTag::clean(typed.toStdString())) plan.topicNames.push_back(*name);
    if (model_) {
        model_->applyPicker(plan, target_);
        model_->setPicker(std::nullopt);
    }
    // Sent even when the model is gone, so the sheet can still close.
    Q_EMIT finished();
}

QString ReconnectPickerView::wordNamed(const QString& name) {
    namespace Words = ReconnectEverywhereWords;
    if (name == QStringLiteral("outreach")) return QtText::of(Words::outreachLabel);
    if (name == QStringLiteral("reasons")) return QtText::of(Words::reasons);
    if (name == QStringLiteral("newTopic")) return QtText::of(Words::newTopic);
    if (name == QStringLiteral("alreadyTried")) return QtText::of(Words::alreadyTried);
    if (name == QStringLiteral("doubleClickHint")) return QtText::of(Words::doubleClickHint);
    if (name == QStringLiteral("cancel")) return QtText::of(LinkedInMacCopy::cancel);
    return {};
}

void ReconnectPickerView::cancel() {
    if (model_) model_->setPicker(std::nullopt);
    Q_EMIT finished();
}

}  // namespace plimsy
