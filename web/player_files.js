// The page's buttons for the player's files: the saved games, preferences and high scores
// downloaded as one file and loaded back (the game checks what it is given and says what it
// did), a saved game deleted, and the line that says when saves last only this visit.
(function() {
  const bar = document.getElementById('bar');
  const note = document.createElement('span');
  note.id = 'files-note';
  const download = document.createElement('button');
  download.id = 'download-saves';
  download.type = 'button';
  download.textContent = 'Download saves';
  const load = document.createElement('button');
  load.id = 'load-saves';
  load.type = 'button';
  load.textContent = 'Load saves';
  const remove = document.createElement('button');
  remove.id = 'delete-game';
  remove.type = 'button';
  remove.textContent = 'Delete a game';
  const chooser = document.createElement('input');
  chooser.id = 'saves-file';
  chooser.type = 'file';
  chooser.accept = '.tar,application/x-tar';
  chooser.hidden = true;
  bar.append(note, download, load, remove, chooser);

  const say = function(text) { note.textContent = text; };
  download.addEventListener('click', function() { zenSaves.ask({type: 1}); });
  load.addEventListener('click', function() { chooser.click(); });
  remove.addEventListener('click', function() {
    const games = zenSaves.games();
    if (games.length === 0) {
      say('There is no saved game to delete.');
      return;
    }
    const typed = (window.prompt('Delete which saved game? ' + games.join(', ')) || '').trim();
    if (typed === '') return;
    zenSaves.remove(typed).then(function(deleted) {
      say(deleted ? 'Deleted ' + typed.toUpperCase() + '.'
                  : 'There is no saved game ' + typed.toUpperCase() + ': nothing was deleted.');
    });
  });
  chooser.addEventListener('change', function() {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    if (file.size > 16 * 1024 * 1024) {
      say('The file is too large to be saves of Zendrilo: nothing was loaded.');
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      zenSaves.ask({type: 2, bytes: new Uint8Array(buffer)});
    }, function() { say('The file could not be read: nothing was loaded.'); });
  });

  Module.filesMessage = say;
  Module.savesOnlyThisVisit = function() {
    say('This browser keeps no files for the page: saves last only this visit.');
  };
  // Once the game has ended nothing serves the buttons.
  const ended = Module.gameEnded;
  Module.gameEnded = function() {
    download.disabled = load.disabled = remove.disabled = true;
    if (ended) ended();
  };
})();
