#pragma once

class DesktopShell;
class MediaInfoService;
class Prompt;
class SettingsStore;

// The services a command or a tool may use, handed to each procedure that needs them rather
// than fetched from the list. Any of them may be absent in a headless run or a test: a
// procedure that needs one it does not get does nothing with it (no question, no message).
struct Services {
    Prompt* prompt = nullptr;
    DesktopShell* shell = nullptr;
    MediaInfoService* media = nullptr;
    SettingsStore* store = nullptr;
};
