// placeholder until the program lands
namespace app {
int Placeholder() { return 0; }
}
