#include "Spritemain.h"
void TForm1::wireBankCommands() {}
