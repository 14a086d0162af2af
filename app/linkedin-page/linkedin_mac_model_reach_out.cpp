// The LinkedIn page model's reach-out: the message copied and the profile opened, and the own
// line saved on the pool.
#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_mac_model_internal.h"

namespace plimsy {

bool LinkedInMacModel::sendReachOut(const LinkedInReachOut& builder, const std::string& profileURL) {
    // Held while it is handed over (the message copied, the profile asked to open), no longer.
    const std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("handoff.linkedIn", profileURL);
    if (!ticket) return false;
    auto profile = offeredChromeProfile();
    const LinkedInReachOutSend::Handed handed =
        LinkedInReachOutSend::send(builder.message(), profileURL, *door_,
                                   profile ? std::optional<std::string>(profile->directory) : std::nullopt);
    // The message is copied all the same: the user can paste it once they open the profile.
    if (handed == LinkedInReachOutSend::Handed::notOpened) sayNotOpened(profileURL);
    return handed != LinkedInReachOutSend::Handed::notAProfile;
}

bool LinkedInMacModel::saveReachOutLine(LinkedInReachOut builder,
                                        std::function<void(LinkedInReachOut, std::string)> done) {
    struct Saved {
        LinkedInReachOut builder;
        std::string words;
    };
    // The saved lines are the page's, one slot after the other: one save at a time.
    std::optional<ActDoor::Ticket> ticket = ActDoor::shared().enter("linkedin.saveLine", "lines");
    if (!ticket) return false;
    actOnPool<std::shared_ptr<Saved>>(
        std::move(*ticket),
        [backend = backend_, builder = std::move(builder), at = now()]() mutable {
            auto saved = std::make_shared<Saved>(Saved{builder, {}});
            saved->words = LinkedInMacSaveLine::save(saved->builder, *backend->store, at);
            return saved;
        },
        [done = std::move(done)](LinkedInMacModel& self, std::shared_ptr<Saved> saved) {
            done(std::move(saved->builder), std::move(saved->words));
            self.reload();
        });
    return true;
}

}  // namespace plimsy
