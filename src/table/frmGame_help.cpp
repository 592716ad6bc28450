// The Help menu: the help document, QuikHelp, the web page and the About box.
#include "common/product.h"
#include "help/frmAbout.h"
#include "help/frmIntro.h"
#include "help/help_links.h"
#include "table/frmGame.h"

QuikHelp& frmGame::IntroPages() {
  if (quikHelp == nullptr) quikHelp = new QuikHelp(m1, platform, this);
  return *quikHelp;
}

void frmGame::mnuHelpHowToPlay_Click() { ::OpenHelpDocument(platform); }

void frmGame::mnuHelpQuikHelp_Click() { IntroPages().OpenFirstPage(); }

void frmGame::mnuHelpWebsite_Click() { platform.shell.Open(HowToPlayPageAddress, platform.programFolder); }

void frmGame::mnuHelpAbout_Click() {
  frmAbout about(platform, this);
  platform.modal.Exec(about);
}
