// What a program gives the layer's entry point: its resources and WinMain.
#pragma once

#include "platform/resource_script.h"

extern const win::RESOURCESCRIPT ProgramResources;
int WinMain(win::HINSTANCE hInstance, win::HINSTANCE hPrevInstance, win::LPSTR lpCmdLine,
            int nCmdShow);
