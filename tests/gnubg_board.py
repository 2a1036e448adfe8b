# Run by GNU Backgammon (gnubg -t -p): imports the match file named by the environment
# and prints the board it ends with, the player on roll's checkers last, each as 25
# counts (points 1 to 24 from that player's side, then the bar).
import os
import gnubg

gnubg.command('import mat "%s"' % os.environ["ZARIVET_MATCH"])
Waiting, OnRoll = gnubg.board()
print("board", " ".join(str(Count) for Count in Waiting), "|",
      " ".join(str(Count) for Count in OnRoll))
