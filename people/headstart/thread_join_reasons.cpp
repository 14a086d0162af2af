/*
 * Adds up the member-key counters of thread joins and gives them their JSON form. The total is a
 * fold over the + operator, which adds field by field, so a new counter has to be added to both
 * the operator and the form to be summed and stored.
 */
#include "people/headstart/thread_join_reasons.h"

#include "people/sync/record_form.h"

namespace plimsy {

ThreadJoinReasons ThreadJoinReasons::operator+(const ThreadJoinReasons& other) const {
    ThreadJoinReasons sum = *this;
    sum.matched += other.matched;
    sum.resolvedSameName += other.resolvedSameName;
    sum.resolvedOnePerson += other.resolvedOnePerson;
    sum.noCard += other.noCard;
    sum.onTwoOrMoreCards += other.onTwoOrMoreCards;
    sum.membersOwnHandle += other.membersOwnHandle;
    return sum;
}

ThreadJoinReasons ThreadJoinReasons::total(const std::vector<JoinedThread>& joined) {
    // Starts from all zeros, so an empty list gives zero in each counter. Threads with matched 2
    // and 3 give matched 5.
    ThreadJoinReasons sum;
    for (const auto& thread : joined) sum = sum + thread.reasons;
    return sum;
}

namespace {

const recordform::Form<ThreadJoinReasons> joinReasonsForm{
    {"matched", &ThreadJoinReasons::matched, recordform::integer},
    {"resolvedSameName", &ThreadJoinReasons::resolvedSameName, recordform::integer},
    {"resolvedOnePerson", &ThreadJoinReasons::resolvedOnePerson, recordform::integer},
    {"noCard", &ThreadJoinReasons::noCard, recordform::integer},
    {"onTwoOrMoreCards", &ThreadJoinReasons::onTwoOrMoreCards, recordform::integer},
    {"membersOwnHandle", &ThreadJoinReasons::membersOwnHandle, recordform::integer},
};

}  // namespace

PLIMSY_RECORD_JSON(ThreadJoinReasons, joinReasonsForm)

}  // namespace plimsy
