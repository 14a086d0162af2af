// The read-and-send words of the head start's step. Kept apart because the road's word header
// and the shell's shared word header both declare the result line.
#pragma once

#include <QString>

namespace plimsy::SendStepWords {

QString refreshAndSend();
QString sendsByAirDrop();

}  // namespace plimsy::SendStepWords
