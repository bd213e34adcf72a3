#include "shell/Application.h"

int main(int argc, char **argv)
{
    return scrivlet::RunScrivlet(argc, argv);
}
