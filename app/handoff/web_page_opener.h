// The application's opener of web pages (the beta form, LinkedIn's export page): each opens in
// the desktop's default browser, asked on the window's thread as the Reconnect card asks for
// its calls and messages (the desktop starts the browser and does not wait for it). A page that
// nothing on this computer opens is said in the window's notice, on the page it was asked from.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace plimsy {

class DesktopApps;

class WebPageOpener : public QObject {
    Q_OBJECT
    // That nothing could open the last page asked for; empty once dismissed or once a page opens.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Grows each time a page is refused, so that the same words said again are told again.
    Q_PROPERTY(int noticeSerial READ noticeSerial NOTIFY noticeChanged)

public:
    // The desktop must outlive the opener; none: every page is refused.
    explicit WebPageOpener(std::shared_ptr<DesktopApps> desktop, QObject* parent = nullptr);

    // Whether something opened the page; when nothing did, the notice says so.
    bool open(const QUrl& page);

    QString notice() const { return notice_; }
    int noticeSerial() const { return noticeSerial_; }
    Q_INVOKABLE void dismissNotice();

Q_SIGNALS:
    void noticeChanged();

private:
    std::shared_ptr<DesktopApps> desktop_;
    QString notice_;
    int noticeSerial_ = 0;
};

}  // namespace plimsy
