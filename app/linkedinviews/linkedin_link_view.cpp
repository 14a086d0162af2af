/*
 * Backs the sheet that ties one LinkedIn row to a phone person. The query starts as the row's own
 * name, so there can be results before a letter is typed. The list is worked out afresh from the
 * query and the model's people on each call, and drawing, picking and submitting share that one
 * path. A choice ends in link, which answers through the model when paired or shows a toast when
 * not, and then emits dismiss.
 */
#include "app/linkedinviews/linkedin_link_view.h"
#include "app/core/qt_text.h"

#include "app/linkedinviews/linkedin_sheet_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin/linkedin_mac_engine.h"

namespace plimsy {

LinkedInLinkView::LinkedInLinkView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent)
    : QObject(parent), model_(model), row_(std::move(row)), query_(row_.row().name) {
    connect(model, &LinkedInMacModel::peopleChanged, this, &LinkedInLinkView::changed);
}

QString LinkedInLinkView::title() const {
    return QtText::of(LinkedInMacCopy::linkTitle(row_.row().name));
}

void LinkedInLinkView::setQuery(const QString& query) {
    // An unchanged text returns early, so a field that writes its value back does not raise
    // changed again.
    if (query_ == query.toStdString()) return;
    query_ = query.toStdString();
    Q_EMIT changed();
}

std::vector<LinkedInPhonePerson> LinkedInLinkView::resultList() const {
    if (!model_) return {};
    auto found = LinkedInMacEngine::search(query_, model_->people(), 12);
    if (found.empty()) found = model_->alternatives(row_, 3);
    if (found.size() > 12) found.resize(12);
    return found;
}

QVariantList LinkedInLinkView::results() const {
    QVariantList out;
    for (const auto& person : resultList())
        out.push_back(
            QVariantMap{{"id", QtText::of(person.id)},
                        {"label", QtText::of(LinkedInSheetWords::personLabel(person.name, person.company))}});
    return out;
}

void LinkedInLinkView::pick(const QString& personID) {
    // The list is rebuilt here, so an id that has dropped out since the results were drawn matches
    // nothing and the sheet stays open.
    for (const auto& person : resultList())
        if (person.id == personID.toStdString()) return link(person);
}

void LinkedInLinkView::submit() {
    const auto list = resultList();
    if (!list.empty()) link(list.front());
}

void LinkedInLinkView::link(const LinkedInPhonePerson& person) {
    if (!model_) return;
    QPointer<LinkedInMacModel> model = model_;
    if (model->isPaired()) {
        // The row is held before its answer goes out, and linking is cleared last.
        model->hold(row_.id());
        model->answer(SyncLinkedInAnswer::Kind::linkTo, row_.id(), person.keys,
                      LinkedInMacCopy::linkedToast(row_.row().name, person.name));
        model->setLinking(std::nullopt);
    } else {
        model->setToast(std::string(LinkedInMacCopy::pairFirst));
    }
    Q_EMIT dismiss();
}

}  // namespace plimsy
