// The program's entry point on Windows: the framework's AfxWinMain runs the application
// object. A library of its own, so that the tests link the framework with their own main.
#include "backend.h"

#include "windows_api.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return AfxWinMain(); }
