/*
 * Turns the kernel's mount table text into the volumes the folder tree offers. Each line is split
 * into device, mount path and type, and octal escapes are undone. The path gets a trailing slash,
 * and a line is kept only when that path lies under a volume folder, its file system counts as
 * real and the path was not seen on an earlier line. MountedVolumes reads the live table and hands
 * it to the same parser.
 */
#include "browser/core/volume_list.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace korimo {

namespace {

// Blanks and a few other characters of a mount line are written as \ooo.
std::string unescapeMountField(const std::string &field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is decoded, and the first digit must be
        // 0 to 3 so the value fits a byte: \040 gives 0*64 + 4*8 + 0 = 32, a blank. Any other
        // backslash is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0'
            && field[i + 3] <= '7') {
            out += char(
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool isRealFileSystem(const std::string &device, const std::string &type)
{
    static const std::set<std::string> network { "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p",
        "virtiofs", "fuseblk", "fuse.sshfs", "fuse.rclone", "fuse.ntfs-3g" };
    return (!device.empty() && device[0] == '/') || network.count(type) != 0;
}

bool isVolumeFolder(const std::string &path)
{
    for (const char *prefix : { "/media/", "/run/media/", "/mnt/" }) {
        const std::string p = prefix;
        // The volume folder itself is not a volume: "/media/usb/" passes and "/media/" does not;
        // only "/mnt/" is accepted exactly as it stands.
        if (path.size() > p.size() && path.compare(0, p.size(), p) == 0)
            return true;
    }
    return path == "/mnt/";
}

} // namespace

std::vector<MountedVolume> ParseMountedVolumes(const std::string &mountsText)
{
    std::vector<MountedVolume> volumes;
    std::set<std::string> seen;
    std::istringstream lines(mountsText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        MountedVolume v;
        fields >> v.Device >> v.MountPath >> v.Type;
        // A blank or short line leaves Type empty and is skipped.
        if (v.Type.empty())
            continue;
        v.Device = unescapeMountField(v.Device);
        v.MountPath = unescapeMountField(v.MountPath);
        if (v.MountPath.back() != '/')
            v.MountPath += '/';
        if (!isVolumeFolder(v.MountPath) || !isRealFileSystem(v.Device, v.Type)
            || !seen.insert(v.MountPath).second)
            continue;
        volumes.push_back(v);
    }
    return volumes;
}

std::vector<MountedVolume> MountedVolumes()
{
    std::ifstream file("/proc/self/mounts");
    const std::string text(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseMountedVolumes(text);
}

} // namespace korimo
