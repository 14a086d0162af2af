import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The seven review sheets of the LinkedIn page, each shown while its field of the page model
// says so and built afresh each time it opens. Put it over the page.
Item {
    id: host
    property LinkedInSheetsView sheets: null

    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.legendShown; sourceComponent: LinkedInLegendSheet { sheets: host.sheets } }
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.round !== null; sourceComponent: LinkedInMatchUpdateRound { sheets: host.sheets; round: host.sheets.round } }
    // The reason sheet, or the Reconnect page's picker when the Reconnect page model takes the rows.
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.reason !== null && host.sheets.reason.picker === null; sourceComponent: LinkedInReasonSheet { sheets: host.sheets; reasonView: host.sheets.reason } }
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.reason !== null && host.sheets.reason.picker !== null; sourceComponent: LinkedInReconnectPicker { picker: host.sheets.reason.picker } }
    // The reach-out sheet is also asked for on the Reconnect page, which shows it there: this page,
    // kept out of the window meanwhile, makes none (out of the window it could not open).
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.reachOut !== null && host.Window.window !== null; sourceComponent: LinkedInReachOutSheet { sheets: host.sheets; reach: host.sheets.reachOut } }
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.person !== null; sourceComponent: LinkedInPersonCard { sheets: host.sheets; person: host.sheets.person } }
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.link !== null; sourceComponent: LinkedInLinkSheet { sheets: host.sheets; link: host.sheets.link } }
    Loader { anchors.fill: parent; active: host.sheets !== null && host.sheets.confirmTickedOpen; sourceComponent: LinkedInConfirmTickedSheet { sheets: host.sheets } }
}
