// What the LinkedIn table page's views read and call, over the LinkedIn page model: the header
// line, the search and the chips, the sort menu, the selection bar and its tag popover, the
// table's columns, header cells and rows, the update strip, the toast, and the flags behind the
// sheets the page presents. Holds no data of its own; every write goes to the page model,
// which rebuilds the list off the GUI thread. One per window.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

#include "app/linkedinviews/linkedin_table_rows.h"

namespace plimsy {

class LinkedInSheetsView;

class LinkedInMacModel;
class MacGridOptionsCache;

class LinkedInPageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_sheets_view.h")
    // Header line.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool hasConnections READ hasConnections NOTIFY snapshotChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY snapshotChanged)
    Q_PROPERTY(QString matchUpdateTitle READ matchUpdateTitle NOTIFY matchUpdateChanged)
    Q_PROPERTY(QString noFileYet READ noFileYet CONSTANT)
    // Filter bar.
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY filterChanged)
    Q_PROPERTY(bool clearEnabled READ clearEnabled NOTIFY filterChanged)
    Q_PROPERTY(QVariantList chipsOne READ chipsOne NOTIFY chipsChanged)
    Q_PROPERTY(QVariantList chipsTwo READ chipsTwo NOTIFY chipsChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortLabelChanged)
    Q_PROPERTY(QStringList sortChoices READ sortChoices CONSTANT)
    // Selection bar.
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY selectionChanged)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY selectionChanged)
    Q_PROPERTY(QString confirmHelp READ confirmHelp NOTIFY selectionChanged)
    // Tag popover: recomputed whenever it is asked for.
    Q_PROPERTY(QString tagTitle READ tagTitle NOTIFY tagChanged)
    Q_PROPERTY(QString tagSkips READ tagSkips NOTIFY tagChanged)
    Q_PROPERTY(bool tagReachesNobody READ tagReachesNobody NOTIFY tagChanged)
    Q_PROPERTY(QStringList tagChips READ tagChips NOTIFY tagChanged)
    Q_PROPERTY(bool hasOrbit READ hasOrbit NOTIFY tagChanged)
    // Table.
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    // The text size the table's words are drawn at: its columns widen with it.
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double totalWidth READ totalWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool scrollsSideways READ scrollsSideways NOTIFY layoutChanged)
    Q_PROPERTY(bool bigText READ bigText NOTIFY layoutChanged)
    Q_PROPERTY(QString scrollKey READ scrollKey NOTIFY scrollKeyChanged)
    Q_PROPERTY(QString everyoneLine READ everyoneLine NOTIFY listChanged)
    Q_PROPERTY(bool everyoneShowsMore READ everyoneShowsMore NOTIFY listChanged)
    Q_PROPERTY(bool listEmpty READ listEmpty NOTIFY listChanged)
    // Update strip of the open row.
    Q_PROPERTY(QVariantList stripFields READ stripFields NOTIFY stripChanged)
    Q_PROPERTY(bool stripCanUpdate READ stripCanUpdate NOTIFY stripChanged)
    // Toast.
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)
    // The toast's saying: it rises with each toast said, the same words said again too; 0: none.
    Q_PROPERTY(int toastSerial READ toastSerial NOTIFY toastChanged)
    // The flags behind the sheets the page presents.
    Q_PROPERTY(bool legendShown READ legendShown WRITE setLegendShown NOTIFY sheetsChanged)
    Q_PROPERTY(bool roundShown READ roundShown WRITE setRoundShown NOTIFY sheetsChanged)
    Q_PROPERTY(bool reasonShown READ reasonShown WRITE setReasonShown NOTIFY sheetsChanged)
    // The review sheets' own state, presented from the same flags.
    Q_PROPERTY(plimsy::LinkedInSheetsView* sheets READ sheetsObject CONSTANT)
    Q_PROPERTY(QString card READ card WRITE setCard NOTIFY cardChanged)
    // The Type picker: the row it opens on (empty while none), its title and the Types offered.
    Q_PROPERTY(QString typePickerRow READ typePickerRow NOTIFY typePickerChanged)
    Q_PROPERTY(QString typePickerTitle READ typePickerTitle NOTIFY typePickerChanged)
    Q_PROPERTY(QVariantList typePickerTypes READ typePickerTypes NOTIFY typePickerChanged)
    // The row whose LinkedIn-only placer is open; empty while none is.
    Q_PROPERTY(QString placingRow READ placingRow NOTIFY placingChanged)
    Q_PROPERTY(QVariantList rings READ rings CONSTANT)
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)

public:
    explicit LinkedInPageView(LinkedInMacModel* model, QObject* parent = nullptr);
    ~LinkedInPageView() override;

    LinkedInMacModel* model() const { return model_; }
    LinkedInSheetsView* sheets() const { return sheets_; }
    LinkedInSheetsView* sheetsObject() const;

    QString title() const;
    bool hasConnections() const;
    QString countLine() const;
    QString matchUpdateTitle() const;
    QString noFileYet() const;
    QString searchPrompt() const;
    QString search() const;
    void setSearch(const QString& text);
    bool clearEnabled() const;
    QVariantList chipsOne() const;
    QVariantList chipsTwo() const;
    QString sortLabel() const;
    QStringList sortChoices() const;
    int tickedCount() const;
    QString selectedText() const;
    QString confirmText() const;
    bool confirmEnabled() const;
    QString confirmHelp() const;
    QString tagTitle() const;
    QString tagSkips() const;
    bool tagReachesNobody() const;
    QStringList tagChips() const;
    bool hasOrbit() const;
    QObject* rows() const { return rows_; }
    double availableWidth() const { return availableWidth_; }
    double textScale() const { return textScale_; }
    void setTextScale(double scale);
    void setAvailableWidth(double width);
    // The columns, [{id, title, spoken, sorted, width, trailing}]: made once for each layout
    // (every row of the table reads them as it is made) and made again after layoutChanged.
    QVariantList columns() const;
    double totalWidth() const;
    bool scrollsSideways() const;
    bool bigText() const;
    QString scrollKey() const;
    QString everyoneLine() const;
    bool everyoneShowsMore() const;
    bool listEmpty() const;
    QVariantList stripFields() const;
    bool stripCanUpdate() const;
    QString toast() const;
    int toastSerial() const;
    bool legendShown() const;
    void setLegendShown(bool shown);
    bool roundShown() const;
    void setRoundShown(bool shown);
    bool reasonShown() const;
    void setReasonShown(bool shown);
    QString card() const;
    void setCard(const QString& id);
    QString typePickerRow() const;
    QString placingRow() const;
    // The placer of the row was closed: it stops only while the model still names that row.
    Q_INVOKABLE void closePlacer(const QString& id);
    QString typePickerTitle() const;
    QVariantList typePickerTypes() const;
    QVariantList rings() const;
    QVariantList kinds() const;

    // The Type picker's steps, through the orbit page's placing state.
    Q_INVOKABLE void pickerType(const QString& layer);
    // The picked person's ring for a Type (0-4), -1 without one.
    Q_INVOKABLE int pickerRingOf(const QString& layer) const;
    Q_INVOKABLE void pickerRing(const QString& layer, int ring);
    Q_INVOKABLE QString pickerKind() const;
    Q_INVOKABLE void pickerSetKind(const QString& kind);
    Q_INVOKABLE void pickerSkipKind();
    Q_INVOKABLE void cancelTypePicker();
    Q_INVOKABLE QString typeName(const QString& layer) const;

    // A word of the page by its name (hint, clear, headers, bar buttons, help texts); empty for a
    // name not known. wordNamed is the same without a view.
    Q_INVOKABLE QString word(const QString& name) const { return wordNamed(name); }
    static QString wordNamed(const QString& name);

    // Header and filter bar.
    Q_INVOKABLE void openMatchUpdateRound();
    Q_INVOKABLE void clearFilter();
    // Writes one chip's field; an empty value is "Any".
    Q_INVOKABLE void chooseChip(const QString& chip, const QString& value);
    Q_INVOKABLE void toggleMatchedAuto();
    Q_INVOKABLE void chooseSort(int index);

    // Selection bar and check-all box.
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void toggleCheckAll();
    Q_INVOKABLE void reconnectTicked();
    Q_INVOKABLE void confirmTicked();
    Q_INVOKABLE void archiveTicked();
    Q_INVOKABLE void tagTicked(const QString& text);
    // The tag popover opened: its words are read afresh.
    Q_INVOKABLE void refreshTag();
    Q_INVOKABLE void showEveryone(bool on);

    // Columns: a live width during a drag, the save at its end, the standard width again.
    Q_INVOKABLE void sortByHeader(const QString& column);
    Q_INVOKABLE void dragColumn(const QString& column, double width);
    Q_INVOKABLE void saveTable();
    Q_INVOKABLE void resetColumn(const QString& column);
    // While the window keeps the table out of sight, its rows take in no change (shown again,
    // they take in what changed meanwhile, at once).
    Q_INVOKABLE void holdRows(bool held) { rows_->setHeld(held); }
    // Times the table state was written by this view (tests).
    int tableSaves() const { return tableSaves_; }

    // One row, by its id.
    Q_INVOKABLE void click(const QString& id, bool shift);
    Q_INVOKABLE void openPerson(const QString& id);
    Q_INVOKABLE void openProfile(const QString& id);
    Q_INVOKABLE void samePerson(const QString& id);
    Q_INVOKABLE void notThem(const QString& id);
    Q_INVOKABLE void notSure(const QString& id);
    Q_INVOKABLE void linkRow(const QString& id);
    // The cards menu: 0 is the matched card, others link to that card.
    Q_INVOKABLE void pickCard(const QString& id, int index);
    // The row's Actions menu, [{item, title, enabled}], asked for as the menu opens.
    Q_INVOKABLE QVariantList rowActions(const QString& id) const;
    Q_INVOKABLE void perform(const QString& id, const QString& item);
    Q_INVOKABLE void showLegend();

    // The update strip.
    Q_INVOKABLE void setStripTick(const QString& field, bool on);
    Q_INVOKABLE void stripUpdate();
    Q_INVOKABLE void stripSkip();

    Q_INVOKABLE void closeToast();
    // Says in the toast that nothing on this computer could open a hand-off link of the card.
    Q_INVOKABLE void reportNotOpened(const QString& link);

Q_SIGNALS:
    void snapshotChanged();
    void matchUpdateChanged();
    void filterChanged();
    void chipsChanged();
    void sortLabelChanged();
    void selectionChanged();
    void tagChanged();
    void layoutChanged();
    void scrollKeyChanged();
    void listChanged();
    void stripChanged();
    void toastChanged();
    void sheetsChanged();
    void cardChanged();
    void typePickerChanged();
    void placingChanged();

private:
    const LinkedInListRow* row(const QString& id) const;
    // Drops the columns made for the old layout and says the layout changed.
    void changeLayout();
    QVariantMap chip(const QString& id, const QString& title, bool on, const QVariantList& choices) const;

    LinkedInMacModel* model_ = nullptr;  // outlives the views
    LinkedInSheetsView* sheets_ = nullptr;
    LinkedInTableRows* rows_;
    std::unique_ptr<MacGridOptionsCache> tagOptions_;
    double availableWidth_ = 0;
    double textScale_ = 1;
    mutable std::optional<QVariantList> columns_;  // the columns of the current layout, once read
    int tableSaves_ = 0;
};

}  // namespace plimsy
