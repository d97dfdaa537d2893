#include "app/main.h"

// Where Windows starts the program. No C runtime starts it first: the
// program has nothing for one to set up (no initialisers, no heap of the C
// library, no exceptions) and reads its command line from Windows, so a
// start-up of one would only add its bytes and an import of its DLL.
// ExitProcess rather than a return: returning would end only this thread.
extern "C" [[noreturn]] void ClipquoteStart() noexcept { ::ExitProcess(static_cast<UINT>(clipquote::Main())); }
