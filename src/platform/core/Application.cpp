#include "platform/core/Application.h"

#include "platform/core/Engine.h"

void Application::Quit() { Engine::Get().RequestQuit(); }
