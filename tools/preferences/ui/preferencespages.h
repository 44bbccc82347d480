#pragma once

#include <QString>

class PlaylistViewPage;
class QWidget;

// The pages of the preferences dialogue, one function each, in tree order. Every control has the
// object name its binding (ControlBindings) or the dialogue's rules find it by; the pages hold
// no behaviour of their own.
QWidget* BuildGeneralPage();
QWidget* BuildAppearancePage();
QWidget* BuildGuiElementsPage();
QWidget* BuildMiscPage();
QWidget* BuildInterfacePage();
QWidget* BuildStartupPage();
QWidget* BuildPromptingPage();
QWidget* BuildToolsPage();
QWidget* BuildTagEditorPage();
QWidget* BuildEncoderPage();
// The "Right-Clicking Playlist Action" frame, placed under the Playlist View page's frames.
QWidget* BuildRightClickFrame();
