// The designer's bindings: each control named in bindings.json calls its operation by name
// when clicked. The operations and their arguments were checked when the data was read; a
// control that is not in the scene (or has no button) is an error naming the file and key,
// and that binding is left out.
#include "content/data/game_data.h"
#include "content/game_operations.h"
#include "content/scenes/installers.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace content {

void installBindings(GameSceneSkeleton& s)
{
    const std::vector<ControlBinding>& bindings = s.data.bindings;
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        const ControlBinding& b = bindings[i];
        pm::GameObject* control = s.e.findIncludingInactive(b.control);
        pm::Button* button = control ? control->getComponent<pm::Button>() : nullptr;
        if (!button)
        {
            pm::Log::error(std::string(kBindingsFile) + ": /bindings/" + std::to_string(i) + "/control: " +
                           (control ? "'" + b.control + "' has no button to click"
                                    : "there is no control '" + b.control + "' in the game scene") +
                           "; " + b.operation + " is not bound");
            continue;
        }
        button->onClick().addListener([operation = b.operation, arguments = b.arguments] {
            if (std::string refused = gameOperations().call(operation, arguments); !refused.empty())
                pm::Log::warning(refused);
        });
    }
}

} // namespace content
