// The mounted volumes the folder tree offers besides the home folder and the root file
// system: real file systems mounted under /media, /run/media and /mnt.
#pragma once

#include <string>
#include <vector>

namespace korimo {

struct MountedVolume
{
    std::string MountPath; // ending in "/"
    std::string Device;
    std::string Type;
};

// From the text of /proc/self/mounts, in its order, each mount path once. A volume is
// real when its device is a file (a disk, a partition, a loop image) or its type is a
// network or user-space file system; memory and kernel file systems are not.
std::vector<MountedVolume> ParseMountedVolumes(const std::string &mountsText);

// The volumes mounted now.
std::vector<MountedVolume> MountedVolumes();

} // namespace korimo
