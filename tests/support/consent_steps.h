// Getting past the privacy-consent screen a fresh install opens on: through its real
// controls, or by storing what a start after the first has stored.
#pragma once

#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"

namespace consent_steps {

// Driver lines: the player ticks the box and presses OK; the game scene runs after them.
inline constexpr const char* kAccept = "frames 2\n"
                                       "press ConsentCanvas/ConsentScreen/Card/AcceptToggle\nframes 3\n"
                                       "press ConsentCanvas/ConsentScreen/Card/OkButton\nframes 3\n";

// A later start, for a test that restarts after it: the consent given and, unless told
// otherwise, the welcome tutorial done.
inline void seedLaterStart(bool tutorialDone = true)
{
    pm::Prefs::SetInt(PrefKeys::PrivacyOk.text, 1);
    if (tutorialDone) pm::Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
}

} // namespace consent_steps
