// Binding a method under a name written beside it, the form that let a name drift from its member, must
// not compile; the build's test of that compiles this file and expects the message that names the form
// to use instead.
#include "platform/Object.h"

class Chef : public engine::Behaviour<Chef> {
public:
    static void Bind(engine::Methods<Chef>& m) { m.method("Walk", &Chef::Walk); }
    void Walk() {}
};

const engine::MethodTable& table = Chef::Table();
