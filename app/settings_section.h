// A window that keeps its own sections in the settings file (the Preferences dialog)
// joins the main window's reading and writing through this interface.
#pragma once

namespace korimo {

class ProfileFile;

class SettingsSectionOwner
{
public:
    virtual ~SettingsSectionOwner() = default;
    // Called once at start, with the settings file open.
    virtual void ReadSections(const ProfileFile &ini) = 0;
    // Called on every write of the settings file, after "COMMON". False when a file of
    // its own beside the settings file could not be written.
    virtual bool WriteSections(ProfileFile &ini) = 0;
};

} // namespace korimo
