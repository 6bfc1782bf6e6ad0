// Process entry of both programs; they differ only in the back-end library linked.
#include "shell/vellumark.h"
#include "toolkit/gui/app.h"

int main(int argc, char** argv, char** envp)
{
	tk::AppInit(argc, argv, envp);
	tk::StartBackend(argc, argv);
	int code = tk::GuardedExecute(AppMain);
	tk::CloseTopWindows();
	tk::StopBackend();
	return code;
}
