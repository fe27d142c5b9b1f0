// Desktop notifications through libnotify, when it was found at build time.
#include "platform/services/notification_popup.h"

#ifdef PM_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace pm {

// Shows a reminder through libnotify, connecting on the first call, and returns false when the
// library is not built in, cannot start or reports a failure.
bool showDesktopNotification(const std::string& title, const std::string& message)
{
#ifdef PM_HAVE_LIBNOTIFY
    if (!notify_is_initted() && !notify_init("Pellowmere")) return false;
    NotifyNotification* note = notify_notification_new(title.c_str(), message.c_str(), nullptr);
    if (!note) return false;
    // Only the return value is reported; the GError and the note are released here whatever the
    // outcome.
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error) != 0;
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(note));
    return shown;
#else
    (void)title;
    (void)message;
    return false;
#endif
}

} // namespace pm
