// Calls by name that must not compile: a misspelt member named through either macro, and a name written
// as a string where a method name is taken. The build's tests compile this file once with each fault
// switched on (each must fail) and once with none (it must compile, so a failure is the fault's own).
#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

class Chef : public engine::Behaviour<Chef> {
public:
    static void Bind(engine::Methods<Chef>& m) { VELMORRA_BIND(m, Chef, Walk); }
    void Walk() {}
    void Start() override {
#if defined(MISSPELT_OWN)
        Invoke(VELMORRA_OWN(Wlak), 1);
#elif defined(LITERAL_INVOKE)
        Invoke("Walk", 1);
#elif defined(LITERAL_ROUTINE)
        StartCoroutine("Walk");
#else
        Invoke(VELMORRA_OWN(Walk), 1);
        StopCoroutine(VELMORRA_OWN(Walk));
#endif
    }
};

void Wire(engine::Object& chef, engine::Button& button) {
#if defined(MISSPELT_METHOD)
    chef.SendMessage(VELMORRA_METHOD(Chef, Wlak));
#elif defined(LITERAL_SEND)
    chef.SendMessage("Walk");
#elif defined(STRING_SEND)
    engine::SendMessage(&chef, std::string("Walk"));
#elif defined(LITERAL_LISTENER)
    button.AddListener(chef, "Walk");
#else
    chef.SendMessage(VELMORRA_METHOD(Chef, Walk));
    engine::SendMessage(&chef, VELMORRA_METHOD(Chef, Walk));
    button.AddListener(chef, VELMORRA_METHOD(Chef, Walk));
#endif
}
