// Keeps the engine library non-empty while its parts land one by one.
namespace tormuna {
const char* EngineName() { return "Tormuna engine"; }
} // namespace tormuna
