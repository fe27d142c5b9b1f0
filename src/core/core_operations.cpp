/*
 * Registers the camera shake under a name; its handler looks the camera up on every call and
 * returns false when there is none.
 */
#include "core/core_operations.h"

#include "core/z_camera_mgr.h"

void addCoreOperations(pm::OperationTable& table)
{
    table.add({"ZCameraMgr", "DoShake", {}, false, [](const std::vector<pm::OperationValue>&) {
                   ZCameraMgr* camera = ZCameraMgr::instance;
                   if (camera) camera->DoShake();
                   return camera != nullptr;
               }});
}
