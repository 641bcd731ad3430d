/*
 * Holds a single function that keeps no state and returns 0.
 */
namespace sys::testing {
int Placeholder() { return 0; }
}
