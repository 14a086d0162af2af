// What the person card draws of one person: the row is taken from the page's placing state by
// id on every change, so each edit redraws the card. The card's edits go back through the page
// model as one change of its placing state each. GUI thread only; it reads nothing from disk.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace plimsy {

class GroupActions;
class MacOrbitModel;

class PersonCardModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/orbit/orbit_page_model.h")
    Q_MOC_INCLUDE("app/compose/group_actions.h")
    QML_ELEMENT
    // The page model (a MacOrbitModel) and the person shown.
    Q_PROPERTY(plimsy::MacOrbitModel* page READ pageObject WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QString rowId READ rowId WRITE setRowId NOTIFY rowIdChanged)
    // The window's group actions; none: chats keep their own titles.
    Q_PROPERTY(
        plimsy::GroupActions* groupActions READ groupActions WRITE setGroupActions NOTIFY groupActionsChanged)

    // Whether the placing state knows the person.
    Q_PROPERTY(bool known READ known NOTIFY changed)
    // The head and facts.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // The person's keys, for what else the card shows of them (their LinkedIn match).
    Q_PROPERTY(QStringList keys READ keys NOTIFY changed)
    Q_PROPERTY(QString firstName READ firstName NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool phoneOnly READ phoneOnly NOTIFY changed)
    Q_PROPERTY(QColor faceTint READ faceTint NOTIFY changed)
    Q_PROPERTY(QString photoHelp READ photoHelp NOTIFY changed)
    Q_PROPERTY(QString lastContact READ lastContact NOTIFY changed)
    Q_PROPERTY(QString counts READ counts NOTIFY changed)
    Q_PROPERTY(QString whyLine READ whyLine NOTIFY changed)
    // {kind, title, url, help, on} for call, message, email and FaceTime.
    Q_PROPERTY(QVariantList handoffs READ handoffs NOTIFY changed)
    // {layer, word, color, ring (-1: none), pull, pullTone, pullCell, removeHelp, removeName,
    //  accessible, showsKind, kind, kindLine} per line, in the row's order.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(QStringList missingTypes READ missingTypes NOTIFY changed)
    // The labels: the editors, or the read-only lists when the placing state gives a reason.
    Q_PROPERTY(bool labelsEditable READ labelsEditable NOTIFY changed)
    Q_PROPERTY(bool canEditLabels READ canEditLabels NOTIFY changed)
    // {tag, on} per tag offered.
    Q_PROPERTY(QVariantList tagChoices READ tagChoices NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(QStringList crews READ crews NOTIFY changed)
    // The person's city as the page spells it, and its line ("—" when empty).
    Q_PROPERTY(QString city READ city NOTIFY changed)
    Q_PROPERTY(QString cityLine READ cityLine NOTIFY changed)
    // The city cell's values: the shown city, or nothing.
    Q_PROPERTY(QStringList cityValues READ cityValues NOTIFY changed)
    // {text, items: [{title, url}]} per number, then per address.
    Q_PROPERTY(QVariantList reach READ reach NOTIFY changed)
    // {id, key, title, line} per group chat, newest first.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // {id, name, member, smart} per crew this computer knows, in its order.
    Q_PROPERTY(QVariantList crewChoices READ crewChoices NOTIFY changed)
    // {id, key, name} per crew that has both.
    Q_PROPERTY(QVariantList crewPairs READ crewPairs NOTIFY changed)
    // The context line.
    Q_PROPERTY(bool hasContext READ hasContext NOTIFY changed)
    // As stored (the editor starts from it), and as drawn: through the one rule for outside words.
    Q_PROPERTY(QString context READ context NOTIFY changed)
    Q_PROPERTY(QString drawnContext READ drawnContext NOTIFY changed)
    Q_PROPERTY(bool contextLong READ contextLong NOTIFY changed)
    Q_PROPERTY(bool contextEditable READ contextEditable NOTIFY changed)
    Q_PROPERTY(QString contextWhy READ contextWhy NOTIFY changed)
    Q_PROPERTY(QString contextTitle READ contextTitle NOTIFY changed)
    Q_PROPERTY(QString contextAsk READ contextAsk NOTIFY changed)

public:
    // A line of at least this many characters, counted as the user sees them, can be expanded.
    static constexpr int longContext = 97;

    explicit PersonCardModel(QObject* parent = nullptr);

    MacOrbitModel* pageObject() const;
    void setPage(MacOrbitModel* page);
    QString rowId() const { return rowId_; }
    void setRowId(const QString& id);
    GroupActions* groupActions() const;
    void setGroupActions(GroupActions* actions);

    // A person of the page ("" with none): a card made ahead shows them once, out of sight, so
    // that the first card the user opens is made as quickly as any later one.
    Q_INVOKABLE QString aheadRowId() const;

    // Characters as the user sees them (grapheme clusters).
    static int visibleLength(const QString& text);

    // The card's edits, each one change of the page's placing state followed by a refresh.
    Q_INVOKABLE void setRing(const QString& layer, int ring);
    Q_INVOKABLE void cyclePull(const QString& layer);
    Q_INVOKABLE void removeLine(const QString& layer);
    Q_INVOKABLE void addType(const QString& layer);
    // A click on a business kind: sets it, or clears it when it is the kind already set.
    Q_INVOKABLE void tapKind(const QString& kind);
    Q_INVOKABLE void toggleTag(const QString& tag);
    Q_INVOKABLE void addTag(const QString& text);
    // Saves the draft as typed (cleaning is the placing state's); the outcome is its toast.
    Q_INVOKABLE void saveContext(const QString& text);

    bool known() const { return known_; }
    QString name() const { return name_; }
    QString firstName() const { return firstName_; }
    QString subtitle() const { return subtitle_; }
    bool phoneOnly() const { return phoneOnly_; }
    QColor faceTint() const { return faceTint_; }
    QString photoHelp() const { return photoHelp_; }
    QString lastContact() const { return lastContact_; }
    QString counts() const { return counts_; }
    QString whyLine() const { return whyLine_; }
    QVariantList handoffs() const { return handoffs_; }
    QVariantList lines() const { return lines_; }
    QStringList missingTypes() const { return missingTypes_; }
    bool labelsEditable() const { return labelsEditable_; }
    bool canEditLabels() const { return canEditLabels_; }
    QVariantList tagChoices() const { return tagChoices_; }
    QStringList tags() const { return tags_; }
    QStringList keys() const { return keys_; }
    QStringList crews() const { return crews_; }
    QString city() const { return city_; }
    QString cityLine() const { return cityLine_; }
    QStringList cityValues() const { return cityValues_; }
    QVariantList reach() const { return reach_; }
    QVariantList groups() const { return groups_; }
    QVariantList crewPairs() const { return crewPairs_; }
    QVariantList crewChoices() const { return crewChoices_; }
    bool hasContext() const { return hasContext_; }
    QString context() const { return context_; }
    QString drawnContext() const { return drawnContext_; }
    bool contextLong() const { return contextLong_; }
    bool contextEditable() const { return contextEditable_; }
    QString contextWhy() const { return contextWhy_; }
    QString contextTitle() const { return contextTitle_; }
    QString contextAsk() const { return contextAsk_; }

Q_SIGNALS:
    void pageChanged();
    void rowIdChanged();
    void groupActionsChanged();
    // Every redraw of the card's content.
    void changed();

private:
    void refresh();

    QPointer<MacOrbitModel> page_;
    QPointer<GroupActions> actions_;
    QString rowId_;

    bool known_ = false;
    QString name_, firstName_, subtitle_, photoHelp_, lastContact_, counts_, whyLine_;
    bool phoneOnly_ = false;
    QColor faceTint_;
    QVariantList handoffs_, lines_, tagChoices_, reach_, groups_, crewPairs_, crewChoices_;
    QStringList missingTypes_, tags_, crews_, cityValues_, keys_;
    bool labelsEditable_ = false, canEditLabels_ = false;
    QString city_, cityLine_;
    bool hasContext_ = false, contextLong_ = false, contextEditable_ = false;
    QString context_, drawnContext_, contextWhy_, contextTitle_, contextAsk_;
};

}  // namespace plimsy
