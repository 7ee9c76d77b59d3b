#pragma once
// Leave to change the controller's lists of plans. The main window's plans
// object makes it, and nothing else in the program: every way to drop,
// replace or reorder the plans goes through that object, which asks for the
// person's leave first. Only the names are known here, so the controller
// stays free of the window.

class Plans;
struct PlansKeyForTests;

class PlansKey {
public:
    PlansKey(const PlansKey&) = delete;
    PlansKey& operator=(const PlansKey&) = delete;

private:
    PlansKey() = default;
    friend class Plans;
#if __has_include(<plans_key_for_tests.h>)
    // Tests fill and empty the lists of a bare controller. Only where the
    // test targets' include path is given: the program's libraries never
    // have it, so no file of theirs makes a key this way.
    friend struct PlansKeyForTests;
#endif
};
