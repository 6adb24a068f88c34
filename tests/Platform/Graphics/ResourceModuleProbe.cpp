/*
 * Hands out the address of the probe library's own resource module.
 */
#include "ResourceModuleProbe.h"

#include "pics_resource_probe_resources.h"

Platform::HINSTANCE ProbeModuleInstance() {
  return &pics_resource_probe_Resources;
}
