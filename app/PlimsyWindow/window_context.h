// What one main window shows and does: the page selection, the sidebar's rows and counts, the
// page commands with their enabled state, the text zoom and the pane widths it draws with, and
// the pairing-link question. Every window gets its own, so two windows never share state.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "app/PlimsyWindow/first_open_model.h"
#include "app/PlimsyWindow/read_access_help_model.h"
#include "app/PlimsyWindow/sidebar_me_item.h"
#include "app/compose/compose_window.h"
#include "app/syncviews/sync_foot_model.h"
#include "app/syncviews/sync_page_model.h"

namespace plimsy {

class MacAloneListModel;
class MacFirstRunModel;
class MacSetupPageModel;
class ComposePageModel;
class ComposeWindow;
class CrewsPageModel;
class ReconnectPageView;
class LinkedInCardBlock;
class LinkedInPageView;

class GroupActions;
class HandoffOpener;
class WebPageOpener;
class MacDailyPages;
class OrbitComposeHandoff;
class MacModel;
class MacOrbitModel;
class PaneState;
class TextZoom;
class WindowNotices;

class WindowContext : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/orbit/orbit_page_model.h")
    Q_MOC_INCLUDE("app/reconnectviews/reconnect_page_view.h")
    Q_MOC_INCLUDE("app/setupviews/setup_page_model.h")
    Q_MOC_INCLUDE("app/composeviews/compose_page_model.h")
    Q_MOC_INCLUDE("app/composeviews/crews_page_model.h")
    Q_MOC_INCLUDE("app/linkedinviews/linkedin_page_view.h")
    Q_MOC_INCLUDE("app/firstrunviews/first_run_model.h")
    Q_MOC_INCLUDE("app/firstrunviews/alone_list_model.h")
    Q_MOC_INCLUDE("app/dailyviews/daily_pages.h")
    Q_MOC_INCLUDE("app/linkedin-page/linkedin_card_block.h")
    Q_MOC_INCLUDE("app/handoff/handoff_opener.h")
    Q_MOC_INCLUDE("app/handoff/web_page_opener.h")
    Q_MOC_INCLUDE("app/compose/group_actions.h")
    Q_MOC_INCLUDE("app/orbit/orbit_compose_handoff.h")
    Q_MOC_INCLUDE("app/PlimsyWindow/window_notices.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(plimsy::TextZoom* zoom READ zoom CONSTANT)
    Q_PROPERTY(plimsy::PaneState* panes READ panes CONSTANT)
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList sidebarGroups READ sidebarGroups CONSTANT)
    Q_PROPERTY(plimsy::SidebarMeItem meItem READ meItem CONSTANT)
    Q_PROPERTY(bool firstOpenOnly READ firstOpenOnly NOTIFY firstScreenChanged)
    Q_PROPERTY(bool pageCommandsEnabled READ pageCommandsEnabled NOTIFY firstScreenChanged)
    // The View menu's page commands in sidebar order, each {item, title, key}.
    Q_PROPERTY(QVariantList viewMenuPages READ viewMenuPages CONSTANT)
    // The menu bar's words by name: its menus, their commands and the bar's own name.
    Q_PROPERTY(QVariantMap menuWords READ menuWords CONSTANT)
    Q_PROPERTY(bool hasOrbit READ hasOrbit NOTIFY countsChanged)
    // The orbit page model once made; the People and Orbit pages show it.
    Q_PROPERTY(plimsy::MacOrbitModel* orbit READ orbitObject NOTIFY countsChanged)
    // Before a phone is paired the orbit pages show the list before pairing.
    Q_PROPERTY(bool beforePairing READ beforePairing NOTIFY firstScreenChanged)
    Q_PROPERTY(QString peopleCount READ peopleCount NOTIFY countsChanged)
    Q_PROPERTY(QString crewsCount READ crewsCount NOTIFY countsChanged)
    Q_PROPERTY(QString composerCount READ composerCount NOTIFY countsChanged)
    Q_PROPERTY(QString composerCountLabel READ composerCountLabel NOTIFY countsChanged)
    Q_PROPERTY(QString reconnectCount READ reconnectCount NOTIFY countsChanged)
    Q_PROPERTY(QString reconnectCountLabel READ reconnectCountLabel NOTIFY countsChanged)
    Q_PROPERTY(bool linkQuestion READ linkQuestion NOTIFY linkQuestionChanged)
    Q_PROPERTY(QString linkQuestionTitle READ linkQuestionTitle NOTIFY linkQuestionChanged)
    Q_PROPERTY(QString linkQuestionDetail READ linkQuestionDetail NOTIFY linkQuestionChanged)
    Q_PROPERTY(QString linkQuestionAccept READ linkQuestionAccept NOTIFY linkQuestionChanged)
    Q_PROPERTY(QString linkQuestionDrop READ linkQuestionDrop NOTIFY linkQuestionChanged)
    Q_PROPERTY(QString quitQuestion READ quitQuestion NOTIFY quitQuestionChanged)
    Q_PROPERTY(QString quitQuestionTitle READ quitQuestionTitle CONSTANT)
    // A change the last run lost (it ended while the change was held only in memory), said over
    // whatever page the window shows until dismissed; empty: none.
    Q_PROPERTY(QString lostChange READ lostChange NOTIFY lostChangeChanged)
    Q_PROPERTY(QString dismissWord READ dismissWord CONSTANT)
    Q_PROPERTY(QString quitAnyway READ quitAnyway CONSTANT)
    Q_PROPERTY(QString keepRunning READ keepRunning CONSTANT)
    Q_PROPERTY(plimsy::MacSyncPageModel* syncPage READ syncPage CONSTANT)
    Q_PROPERTY(plimsy::MacSyncFootModel* syncFoot READ syncFoot CONSTANT)
    Q_PROPERTY(plimsy::MacFirstOpenModel* firstOpen READ firstOpen CONSTANT)
    Q_PROPERTY(plimsy::ReadAccessHelpModel* readAccessHelp READ readAccessHelp CONSTANT)
    Q_PROPERTY(plimsy::MacDailyPages* daily READ daily CONSTANT)
    Q_PROPERTY(plimsy::MacSetupPageModel* setup READ setupObject CONSTANT)
    // The Composer and Crews pages' models.
    Q_PROPERTY(plimsy::ComposePageModel* compose READ composeObject CONSTANT)
    Q_PROPERTY(plimsy::CrewsPageModel* crews READ crewsObject CONSTANT)
    Q_PROPERTY(plimsy::MacFirstRunModel* firstRun READ firstRun CONSTANT)
    Q_PROPERTY(plimsy::MacAloneListModel* aloneList READ aloneList CONSTANT)
    Q_PROPERTY(plimsy::ReconnectPageView* reconnect READ reconnectObject CONSTANT)
    // The LinkedIn page's table, over the app model's LinkedIn page model.
    Q_PROPERTY(plimsy::LinkedInPageView* linkedInTable READ linkedInTableObject CONSTANT)
    // The person card's LinkedIn block, over the same model.
    Q_PROPERTY(plimsy::LinkedInCardBlock* linkedInCard READ linkedInCardObject CONSTANT)
    // What the person card and the placing dock hand their work to: the application's link
    // opener, this window's group actions and its Composer hand-off of checked people.
    Q_PROPERTY(plimsy::HandoffOpener* handoffOpener READ handoffOpenerObject CONSTANT)
    // The application's opener of web pages, whose notice says a page nothing opened.
    Q_PROPERTY(plimsy::WebPageOpener* webPages READ webPagesObject CONSTANT)
    Q_PROPERTY(plimsy::GroupActions* groupActions READ groupActionsObject CONSTANT)
    // The window's notices: every page model's saying, numbered, and the one the page shown shows.
    Q_PROPERTY(plimsy::WindowNotices* notices READ notices CONSTANT)
    Q_PROPERTY(plimsy::OrbitComposeHandoff* composeFromOrbit READ composeFromOrbitObject CONSTANT)
    // Whether the kept People page makes its person card ahead by itself, a step at a time; off,
    // the steps are the caller's (a test takes them one by one). Read when People first shows.
    Q_PROPERTY(bool makesCardAhead READ makesCardAhead WRITE setMakesCardAhead NOTIFY makesCardAheadChanged)

public:
    // `composer`: the parts of the window's Composer (ComposeWindow::standard(), the desktop's).
    WindowContext(MacModel* model, TextZoom* zoom, PaneState* panes, ComposeWindow::Parts composer,
                  QObject* parent = nullptr);

    TextZoom* zoom() const { return zoom_; }
    PaneState* panes() const { return panes_; }
    MacModel* model() const { return model_; }

    QString selection() const;
    QString selectionTitle() const;
    QVariantList sidebarGroups() const;
    // The foot's Me row: its title and symbol.
    SidebarMeItem meItem() const;
    bool firstOpenOnly() const;
    bool pageCommandsEnabled() const { return !firstOpenOnly(); }
    QVariantList viewMenuPages() const;
    QVariantMap menuWords() const;

    // Counts as drawn beside their rows; empty when the row shows none.
    bool hasOrbit() const;
    MacOrbitModel* orbitObject() const;
    bool beforePairing() const;
    QString peopleCount() const;
    QString crewsCount() const;
    QString composerCount() const;
    QString composerCountLabel() const;
    QString reconnectCount() const;
    QString reconnectCountLabel() const;
    // The Composer's draft and today's reconnect people, told by their models once they exist.
    void setComposerPeople(int people);
    void setReconnectDueToday(int people);

    // The question before an opened pairing link pairs: to replace the pairing (with its
    // fingerprint) when one is held, else to pair; its words and its two answers.
    bool linkQuestion() const;
    QString linkQuestionTitle() const;
    QString linkQuestionDetail() const;
    QString linkQuestionAccept() const;
    QString linkQuestionDrop() const;

    // The sidebar's write: a row's item becomes the selection only when it differs.
    Q_INVOKABLE void selectItem(const QString& item);
    // Ctrl with a key: "1" to "9" open their pages, "," the Setup page at its features row;
    // nothing while the first-open walk-through fills the window.
    Q_INVOKABLE void pageCommand(const QString& key);
    // The orbit model is made when People or Orbit first shows.
    Q_INVOKABLE void requestOrbit();
    // Opens the Setup page at one of its rows, by raw value ("tags", "permissions").
    Q_INVOKABLE void openSetupRow(const QString& row);
    Q_INVOKABLE void acceptPendingLink();
    Q_INVOKABLE void dropPendingLink();
    // The question before a quit that would lose an edit held only in memory (the app model's).
    QString quitQuestion() const;
    static QString quitQuestionTitle();
    static QString quitAnyway();
    static QString keepRunning();
    // A quit the user asks for from the window (its menu's Quit): MacModel::requestQuit.
    Q_INVOKABLE void requestQuit();
    QString lostChange() const;
    static QString dismissWord();
    Q_INVOKABLE void dismissLostChange();
    Q_INVOKABLE void confirmQuit();
    Q_INVOKABLE void cancelQuit();
    // The Sync page lives in the Setup page's sync row; its model and the sidebar foot's are this
    // window's own.
    MacSyncPageModel* syncPage() const { return syncPage_; }
    MacSyncFootModel* syncFoot() const { return syncFoot_; }
    // What the first-open walk-through and the no-access states draw.
    MacFirstOpenModel* firstOpen() const { return firstOpen_; }
    // The read-access help, shown when the model asks for it.
    ReadAccessHelpModel* readAccessHelp() const { return readAccessHelp_; }

    Q_INVOKABLE QString pageTitle(const QString& page) const;
    // The models of the Home, Guide, Plans, LinkedIn and Me pages.
    MacDailyPages* daily() const { return daily_; }
    MacSetupPageModel* setup() const { return setup_; }
    MacSetupPageModel* setupObject() const;
    // The window's Composer (its model and group actions) and its two pages.
    ComposeWindow* composeWindow() const { return compose_; }
    ComposePageModel* composePage() const { return composePage_; }
    CrewsPageModel* crewsPage() const { return crewsPage_; }
    ComposePageModel* composeObject() const;
    CrewsPageModel* crewsObject() const;
    // What a computer without a phone shows: the sheets on Home, the beta card, the first-run foot.
    MacFirstRunModel* firstRun() const { return firstRun_; }
    // The people A to Z on People and Orbit before a phone is paired.
    MacAloneListModel* aloneList() const { return aloneList_; }
    ReconnectPageView* reconnect() const { return reconnect_; }
    ReconnectPageView* reconnectObject() const;
    LinkedInPageView* linkedInTableObject() const;
    LinkedInCardBlock* linkedInCardObject() const;
    HandoffOpener* handoffOpenerObject() const;
    WebPageOpener* webPagesObject() const;
    GroupActions* groupActionsObject() const;
    OrbitComposeHandoff* composeFromOrbitObject() const;
    WindowNotices* notices() const { return notices_; }
    bool makesCardAhead() const { return makesCardAhead_; }
    void setMakesCardAhead(bool makes) {
        if (makes == makesCardAhead_) return;
        makesCardAhead_ = makes;
        Q_EMIT makesCardAheadChanged();
    }

Q_SIGNALS:
    void selectionChanged();
    void firstScreenChanged();
    void countsChanged();
    void linkQuestionChanged();
    void quitQuestionChanged();
    void lostChangeChanged();
    void makesCardAheadChanged();

private:
    bool linkReplacesPairing() const;
    // Whether confirming the link also hands its code to the Wi-Fi sync.
    bool linkSyncsOverWiFi() const;
    void watchOrbit();
    // Takes each page model that speaks as a source of the window's notices.
    void takeNotices();

    MacModel* model_;  // outlives every window
    TextZoom* zoom_;
    PaneState* panes_;
    MacSyncPageModel* syncPage_;
    MacSyncFootModel* syncFoot_;
    MacFirstOpenModel* firstOpen_;
    ReadAccessHelpModel* readAccessHelp_;
    MacDailyPages* daily_;
    MacSetupPageModel* setup_;
    ComposeWindow* compose_;
    ComposePageModel* composePage_;
    CrewsPageModel* crewsPage_;
    MacFirstRunModel* firstRun_;
    MacAloneListModel* aloneList_;
    ReconnectPageView* reconnect_;
    LinkedInPageView* linkedInTable_;
    LinkedInCardBlock* linkedInCard_;
    WindowNotices* notices_;
    const QObject* orbitHeard_ = nullptr;  // the orbit model whose toast the notices follow
    int composerPeople_ = 0;
    int reconnectDueToday_ = 0;
    bool makesCardAhead_ = true;
};

}  // namespace plimsy
