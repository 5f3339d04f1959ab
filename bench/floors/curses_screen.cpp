// Floor for start-up and memory: a minimal C++ program on the shared ncursesw
// that shows one full screen in explicit colours and waits for a key. It is
// linked as nuldev is (bench/CMakeLists.txt), so that both load the same.
#include <curses.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;

// Rows 1 to 24 of text, each as wide as the screen.
std::vector<std::string> screen_text() {
    std::vector<std::string> lines;
    for (int y = 1; y < SCREEN_ROWS; ++y) {
        std::string line = "|  " + std::to_string(y) + "   |";
        while (line.size() < SCREEN_COLS) line += " 12.345678|";
        lines.push_back(line.substr(0, SCREEN_COLS));
    }
    return lines;
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> lines = screen_text();
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    init_pair(2, COLOR_BLACK, COLOR_WHITE);
    bkgd(COLOR_PAIR(1));
    for (int y = 0; y < SCREEN_ROWS - 1; ++y) mvaddnstr(y, 0, lines[y].c_str(), SCREEN_COLS);
    attron(COLOR_PAIR(2));
    mvaddstr(SCREEN_ROWS - 1, 0, "SELECT: press any key to end  < >");
    attroff(COLOR_PAIR(2));
    move(SCREEN_ROWS - 1, 31);
    refresh();
    getch();
    endwin();
    return 0;
}
