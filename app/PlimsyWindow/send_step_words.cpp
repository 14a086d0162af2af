/*
 * Converts two UTF-8 constants of MacCopy to QString, so callers need not include their header.
 */
#include "app/PlimsyWindow/send_step_words.h"

#include "signals/synchost/read_send_copy.h"

namespace plimsy::SendStepWords {

QString refreshAndSend() { return QString::fromUtf8(MacCopy::refreshAndSend); }
QString sendsByAirDrop() { return QString::fromUtf8(MacCopy::sendsByAirDrop); }

}  // namespace plimsy::SendStepWords
