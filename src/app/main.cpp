#include "app/run.h"

int main()
{
    RunKelmopad();
}
