/*
 * By default, Init succeeds and Close does nothing.
 */
#include "app/loop/process.h"

bool iProcess::Init(cApplication*) { return true; }
void iProcess::Close(cApplication*) { }
