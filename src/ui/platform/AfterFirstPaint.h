#pragma once
// Runs a step once a window is first on screen with its contents painted, not before: work that
// may block a moment (a request to a server) then never keeps the player from seeing the window.
#include <functional>

class QWidget;

// Step runs from the event loop right after Window's first paint; Window must be shown already.
// Nothing runs when Window goes first.
void RunAfterFirstPaint(QWidget& Window, std::function<void()> Step);
