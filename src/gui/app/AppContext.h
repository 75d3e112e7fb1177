#pragma once

class CodingState;
class FileHistory;
class MainWindow;
class Platform;
class Session;
class SettingsStore;
class SkinState;
struct AppPaths;

// What the composition root hands every subsystem: the main window, the
// desktop seam, the settings, the folders and the state objects. Each state
// has one owner (the root); the subsystems change it only through its
// interface.
struct AppContext {
    MainWindow &form;
    Platform &platform;
    SettingsStore &settings;
    const AppPaths &paths;
    Session &session;
    CodingState &coding;
    FileHistory &files;
    SkinState &skin;
};
