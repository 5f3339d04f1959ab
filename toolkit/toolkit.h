// The console toolkit: small routines over the console, one module each.
#pragma once

// BEEP: sounds the bell; cursor and screen stay as they are.
void beep();
// CURON: shows the cursor, keeping its scan lines.
void curon();
// CUROFF: hides the cursor, keeping its scan lines for the next curon.
void curoff();
// PUSHPOPS: push_scrn makes the whole screen the working area (cursor to
// (1,1)) and saves it; pop_scrn puts the last saved screen back, characters
// and attributes, leaving cursor and current attribute alone.
void push_scrn();
void pop_scrn();
// REVPRNT: writes text (its own format, with no values) at the cursor in
// reverse video, then sets the normal attribute.
void rev_printf(const char* text);
// CLRCMDLN: blanks row 25 in the current attribute; cursor to (1,25).
void clr_cmd_line();
// CLRKYBRD: drops every key byte already waiting; never waits.
void clr_kybrd();
// GETKYBRD: reads a line of at most length characters with echo into buffer,
// which ends as exactly length characters (typed, then blanks) and a NUL.
// Enter ends the line; Esc ends it with nothing kept.
void get_kybrd(char* buffer, int length);
// A page of a help text: 24 lines of 80 characters and a NUL.
using HelpPage = char[24][81];
// HELPMSG: pages through a help text of pages, whose last page has index
// last, until Esc; starts on page 1.
void help(const HelpPage* pages, int last);
// HELPPAGE: draws page index of pages with the status line on row 25.
void page(const HelpPage* pages, int index, int last);
// SCRNDISK: asks for a name and writes the text of rows 1 to 24 to it.
void save_scrn_to_disk();
