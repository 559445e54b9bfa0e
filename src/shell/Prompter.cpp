/*
 * Turns numeric button codes into button sets, with OK for every code not listed.
 */
#include "shell/Prompter.h"

namespace brinvale {

Buttons ButtonsFromCode(int code) {
    switch (code) {
    case 1: return Buttons::OKCancel;
    case 3: return Buttons::YesNoCancel;
    case 4: return Buttons::YesNo;
    default: return Buttons::OK;
    }
}

}  // namespace brinvale
